#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Drawable.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/Sprite.h"

namespace kickvale {

// Draws a sprite in the world at its object's transform. Lower sorting layers draw first, then
// lower orders, then tree order.
class SpriteRenderer : public ComponentOf<SpriteRenderer, Drawable> {
public:
    static const ComponentType& StaticType();

    Sprite sprite;
    Color color;
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Vec2 size;  // world units; zero draws the sprite at its own size

    // World size before the object's scale.
    Vec2 DrawSize() const;
    // World-space box of the drawn sprite (rotation ignored).
    Bounds WorldBounds() const;
    // The box of WorldBounds with no depth, at the object's world z: a point counts only in that
    // plane.
    bool BoundsContain(Vec3 point) const;

    DrawOrder Order() const override { return {true, sortingLayer.Index(), sortingOrder}; }
    void AddDrawItems(DrawContext& context) const override;
};

}  // namespace kickvale
