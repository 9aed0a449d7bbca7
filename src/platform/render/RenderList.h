#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"

namespace kickvale {

class Camera;
class Drawable;
class DrawRegistry;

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
    float minFontSize = 0.0f;  // Text: above 0, shrink to fit one line, down to this size
    int align = 0;             // -1 left, 0 centre, 1 right
    bool bold = false;
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Vec2> points;   // Trail, head first
    std::vector<float> widths;  // Trail, pixels per point
    bool ui = false;
    Bounds clip;  // drawn only inside, unless empty (a camera's viewport)
};

// Builds the draw items of a frame from the live drawables: first the world through each camera
// (the main camera, then the others by depth), sorted by sorting layer, order, tree order;
// then every canvas by its order, each in tree order. Only small keys are sorted, and the
// order is kept from frame to frame, so a settled scene costs one pass to check it.
class RenderList {
public:
    void Build(DrawRegistry& drawables);

    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<DrawItem> items;

    std::size_t CountOf(DrawItem::Kind kind) const;

private:
    struct Entry {
        std::uint64_t major = 0;  // space, group and order
        std::uint64_t minor = 0;  // tree order and place on the object
        Drawable* drawable = nullptr;
        friend bool operator<(const Entry& a, const Entry& b) {
            return a.major != b.major ? a.major < b.major : a.minor < b.minor;
        }
    };
    static void Sort(std::vector<Entry>& entries, const std::vector<Drawable*>& members,
                     bool refill);
    void AddWorld(const std::vector<Entry>& world, const Camera& camera, bool clipped);

    std::vector<Entry> world_;
    std::vector<Entry> canvas_;
    std::uint64_t members_ = ~std::uint64_t{0};
    std::vector<const Camera*> others_;
};

}  // namespace kickvale
