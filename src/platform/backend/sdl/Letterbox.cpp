/*
 * Computes one scale and a centred viewport for a window, then converts points between window
 * pixels and reference units with them.
 */
#include "platform/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"

namespace kickvale {

Letterbox::Letterbox(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The tighter axis decides: 1080 x 2400 gives min(1.5, 1.875) = 1.5, so a 1080 x 1920 view
    // with viewY_ at 240.
    scale_ = std::min(static_cast<float>(width) / InputState::kReferenceWidth,
                      static_cast<float>(height) / InputState::kReferenceHeight);
    viewW_ = std::min(width, static_cast<int>(std::lround(InputState::kReferenceWidth * scale_)));
    viewH_ = std::min(height, static_cast<int>(std::lround(InputState::kReferenceHeight * scale_)));
    viewX_ = (width - viewW_) / 2;
    viewY_ = (height - viewH_) / 2;
    offset_ = {static_cast<float>(viewX_), static_cast<float>(viewY_)};
}

Vec2 Letterbox::ToWindow(Vec2 reference) const {
    return offset_ + reference * scale_;
}

Vec2 Letterbox::ToReference(Vec2 window) const {
    // An empty window leaves the scale at zero; the centre is returned instead of dividing by it.
    if (scale_ <= 0.0f) {
        return {InputState::kReferenceWidth * 0.5f, InputState::kReferenceHeight * 0.5f};
    }
    const Vec2 p = (window - offset_) * (1.0f / scale_);
    return {std::clamp(p.x, 0.0f, InputState::kReferenceWidth),
            std::clamp(p.y, 0.0f, InputState::kReferenceHeight)};
}

}  // namespace kickvale
