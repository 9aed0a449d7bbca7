#pragma once

#include <vector>

#include "platform/core/Input.h"
#include "platform/render/RenderList.h"

namespace kickvale {

class Camera;

// What a drawable's hook gets while the render list is built: where its items go, and how its
// space maps to the reference screen (720 x 1280 pixels, origin top left, y down).
class DrawContext {
public:
    DrawContext(std::vector<DrawItem>& items, const Camera* camera, Bounds clip)
        : items_(items), camera_(camera), clip_(clip) {}

    // Appends an item, clipped to the camera's viewport.
    void Add(DrawItem item) {
        item.clip = clip_;
        items_.push_back(std::move(item));
    }

    // World drawables: the camera they are drawn through (never null for them).
    const Camera& WorldCamera() const { return *camera_; }
    // Canvas drawables: canvas pixels (origin at the screen's centre, y up) on the screen.
    static Vec2 CanvasToScreen(Vec2 p) {
        return {InputState::kReferenceWidth * 0.5f + p.x,
                InputState::kReferenceHeight * 0.5f - p.y};
    }

private:
    std::vector<DrawItem>& items_;
    const Camera* camera_;
    Bounds clip_;
};

}  // namespace kickvale
