/*
 * Turns an image into one draw item: DrawSize() settles the unscaled size, CanvasRect() applies
 * the object's scale, and AddDrawItems() adds press shrink, rotation and flips.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/DrawContext.h"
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
    // The sprite's own size is used only when both axes are zero.
    if (drawn.x == 0.0f && drawn.y == 0.0f && sprite.IsValid()) {
        drawn = {sprite.Asset()->width, sprite.Asset()->height};
    }
    // Shrinks one axis to fit inside the box. A 200 by 100 sprite has aspect 2: a 300 by 100 box
    // becomes 200 by 100, and 100 by 100 becomes 100 by 50. The positive checks keep the division
    // valid.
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

void Image::AddDrawItems(DrawContext& context) const {
    if (color.a <= 0.0f) return;
    const float pressScale = PressScale();
    const Bounds rect = CanvasRect();
    // Scaled down to a line (a notice before it scales in) it shows nothing, not a hairline.
    if (rect.extents.x * pressScale < 0.25f || rect.extents.y * pressScale < 0.25f) return;
    const Vec3 scale = GetTransform().LossyScale();
    DrawItem item;
    // Without a valid sprite the image is a plain rectangle in its color.
    item.kind = sprite.IsValid() ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect;
    item.sprite = sprite;
    item.color = color;
    item.center = DrawContext::CanvasToScreen(rect.center);
    // Extents are half sizes, hence the 2: an extent of 50 at press scale 0.94 draws 94 wide.
    item.size = rect.extents * (2.0f * pressScale);
    item.rotation = GetTransform().Rotation();
    // CanvasRect() drops the sign of the scale, so mirroring is passed on separately.
    item.flipX = scale.x < 0.0f;
    item.flipY = scale.y < 0.0f;
    item.ui = true;
    context.Add(std::move(item));
}

}  // namespace kickvale
