#pragma once

#include "platform/core/Vector.h"

namespace kickvale {

// Fits the 720 x 1280 reference screen into a window of any size, as large as it goes without
// distortion, centred, with bars on the sides left over. Integer offsets keep edges crisp.
class Letterbox {
public:
    Letterbox() = default;
    Letterbox(int width, int height);  // window (or output) size in pixels

    // Window pixels per reference pixel; zero for an empty window.
    float Scale() const { return scale_; }
    Vec2 Offset() const { return offset_; }
    int ViewportX() const { return viewX_; }
    int ViewportY() const { return viewY_; }
    int ViewportWidth() const { return viewW_; }
    int ViewportHeight() const { return viewH_; }

    Vec2 ToWindow(Vec2 reference) const;
    // A point in the bars is pulled onto the nearest edge of the picture, so a drag that wanders
    // off the picture still reads as one on it.
    Vec2 ToReference(Vec2 window) const;

private:
    float scale_ = 0.0f;
    Vec2 offset_;
    int viewX_ = 0;
    int viewY_ = 0;
    int viewW_ = 0;
    int viewH_ = 0;
};

}  // namespace kickvale
