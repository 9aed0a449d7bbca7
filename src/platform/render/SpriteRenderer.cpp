#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& SpriteRenderer::StaticType() {
    static const ComponentType type = TypeBuilder<SpriteRenderer>("SpriteRenderer")
                                          .Field("sprite", &SpriteRenderer::sprite)
                                          .Field("color", &SpriteRenderer::color)
                                          .Field("sortingLayer", &SpriteRenderer::sortingLayer)
                                          .Field("sortingOrder", &SpriteRenderer::sortingOrder)
                                          .Field("flipX", &SpriteRenderer::flipX)
                                          .Field("flipY", &SpriteRenderer::flipY)
                                          .Field("size", &SpriteRenderer::size)
                                          .Build();
    return type;
}

Vec2 SpriteRenderer::DrawSize() const {
    if (size.x != 0.0f || size.y != 0.0f) return size;
    return {sprite.WorldWidth(), sprite.WorldHeight()};
}

Bounds SpriteRenderer::WorldBounds() const {
    const Vec3 scale = GetTransform().LossyScale();
    const Vec2 drawn = DrawSize();
    return {GetTransform().Position().XY(),
            {std::fabs(drawn.x * scale.x) * 0.5f, std::fabs(drawn.y * scale.y) * 0.5f}};
}

}  // namespace kickvale
