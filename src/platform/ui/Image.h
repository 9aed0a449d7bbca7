#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasDrawable.h"

namespace kickvale {

// A UI picture: the sprite tinted by color, or a plain colour rectangle without a sprite.
class Image : public ComponentOf<Image, CanvasDrawable> {
public:
    static const ComponentType& StaticType();

    Sprite sprite;
    Color color;
    Vec2 size;                    // pixels; zero: the sprite's own size
    bool preserveAspect = false;  // fit the sprite inside size without stretching

    Vec2 DrawSize() const;
    // Centre and half extents in canvas pixels (centre origin, y up), after scale.
    Bounds CanvasRect() const;
    void AddDrawItems(DrawContext& context) const override;
};

}  // namespace kickvale
