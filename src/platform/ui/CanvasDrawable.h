#pragma once

#include "platform/render/Drawable.h"

namespace kickvale {

class Canvas;

// Base of the UI drawables (Image, Text): drawn by the nearest canvas at or above their object,
// in that canvas's order, and a little smaller while a button at or above them is held.
class CanvasDrawable : public Drawable {
public:
    Space DrawSpace() const override { return Space::Canvas; }
    DrawOrder Order() const override;

protected:
    // The product of the pressed scales of the held buttons between it and its canvas.
    float PressScale() const;
    const Canvas* FindCanvas() const;
};

}  // namespace kickvale
