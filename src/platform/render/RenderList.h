#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"

namespace kickvale {

class Engine;

// What one frame draws, back to front, in reference-screen pixels (720 x 1280, origin top
// left, y down). Backends only scale this to their window.
struct DrawItem {
    enum class Kind { Sprite, Rect, Text, Trail };
    Kind kind = Kind::Sprite;
    Sprite sprite;  // Sprite
    Color color;    // tint; the fill of a Rect
    Vec2 center;
    Vec2 size;              // full width and height
    float rotation = 0.0f;  // degrees, counter-clockwise on screen
    bool flipX = false;
    bool flipY = false;
    std::string text;  // Text
    float fontSize = 0.0f;
    int align = 0;  // -1 left, 0 centre, 1 right
    bool bold = false;
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Vec2> points;   // Trail, head first
    std::vector<float> widths;  // Trail, pixels per point
    bool ui = false;
};

class RenderList {
public:
    void Build(const Engine& engine);

    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<DrawItem> items;

    std::size_t CountOf(DrawItem::Kind kind) const;
};

}  // namespace kickvale
