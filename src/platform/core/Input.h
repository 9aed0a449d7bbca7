#pragma once

#include "platform/core/Vector.h"

namespace kickvale {

// Input of one frame. Pointer positions are pixels of the 720 x 1280 portrait reference screen,
// origin top left, y down; on phones the pointer is the first touch.
struct InputState {
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    bool pointerHeld = false;
    bool pointerPressed = false;   // went down this frame
    bool pointerReleased = false;  // went up this frame
    Vec2 pointerPosition;
    bool backPressed = false;
};

}  // namespace kickvale
