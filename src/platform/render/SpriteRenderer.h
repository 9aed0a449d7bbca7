#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"

namespace kickvale {

// Draws a sprite in the world at its object's transform. Lower sorting layers draw first, then
// lower orders, then tree order.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    static const ComponentType& StaticType();

    Sprite sprite;
    Color color;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Vec2 size;  // world units; zero draws the sprite at its own size

    // World size before the object's scale.
    Vec2 DrawSize() const;
    // World-space box of the drawn sprite (rotation ignored).
    Bounds WorldBounds() const;
};

}  // namespace kickvale
