#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& Image::StaticType() {
    static const ComponentType type = TypeBuilder<Image>("Image")
                                          .Field("sprite", &Image::sprite)
                                          .Field("color", &Image::color)
                                          .Field("size", &Image::size)
                                          .Field("preserveAspect", &Image::preserveAspect)
                                          .Build();
    return type;
}

Vec2 Image::DrawSize() const {
    Vec2 drawn = size;
    if (drawn.x == 0.0f && drawn.y == 0.0f && sprite.IsValid()) {
        drawn = {sprite.Asset()->width, sprite.Asset()->height};
    }
    if (preserveAspect && sprite.IsValid() && drawn.x > 0.0f && drawn.y > 0.0f) {
        const float aspect = sprite.Asset()->width / sprite.Asset()->height;
        if (drawn.x / drawn.y > aspect) {
            drawn.x = drawn.y * aspect;
        } else {
            drawn.y = drawn.x / aspect;
        }
    }
    return drawn;
}

Bounds Image::CanvasRect() const {
    const Vec3 scale = GetTransform().LossyScale();
    const Vec2 drawn = DrawSize();
    return {GetTransform().Position().XY(),
            {std::fabs(drawn.x * scale.x) * 0.5f, std::fabs(drawn.y * scale.y) * 0.5f}};
}

}  // namespace kickvale
