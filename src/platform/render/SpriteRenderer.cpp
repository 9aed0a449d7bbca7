/*
 * Turns the component's fields and its object's transform into one draw item for the world camera.
 * DrawSize picks the unscaled size, which both WorldBounds and AddDrawItems multiply by the
 * object's scale, so the box and the picture agree apart from rotation. A negative scale mirrors
 * the sprite and does not make its size negative.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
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
    // One non-zero axis is enough for size to replace the sprite's own size whole: (2, 0) gives a
    // height of 0, not the picture's height.
    if (size.x != 0.0f || size.y != 0.0f) return size;
    return {sprite.WorldWidth(), sprite.WorldHeight()};
}

Bounds SpriteRenderer::WorldBounds() const {
    const Vec3 scale = GetTransform().LossyScale();
    const Vec2 drawn = DrawSize();
    // The box is a centre and half sizes: a 2 by 1 sprite scaled by (-3, 1) reaches 3 and 0.5 from
    // the centre.
    return {GetTransform().Position().XY(),
            {std::fabs(drawn.x * scale.x) * 0.5f, std::fabs(drawn.y * scale.y) * 0.5f}};
}

void SpriteRenderer::AddDrawItems(DrawContext& context) const {
    if (!sprite.IsValid() || color.a <= 0.0f) return;
    const Camera& camera = context.WorldCamera();
    const float ppu = camera.PixelsPerUnit();
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    const Vec2 drawn = DrawSize();
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.sprite = sprite;
    item.color = color;
    item.center = camera.WorldToScreen(t.Position());
    item.size = {std::fabs(drawn.x * scale.x) * ppu, std::fabs(drawn.y * scale.y) * ppu};
    item.rotation = t.Rotation();
    // The sign that fabs dropped from the size comes back as a flip. A set flipX on a negative
    // scale cancels out, as two mirrorings do.
    item.flipX = flipX != (scale.x < 0.0f);
    item.flipY = flipY != (scale.y < 0.0f);
    context.Add(std::move(item));
}

bool SpriteRenderer::BoundsContain(Vec3 point) const {
    return point.z == GetTransform().Position().z && WorldBounds().Contains(point.XY());
}

}  // namespace kickvale
