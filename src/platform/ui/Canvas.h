#pragma once

#include "platform/core/Component.h"

namespace kickvale {

// Marks the root of a screen-space UI. Below it, positions and sizes are reference-screen
// pixels with the origin at the screen's centre and y up; the canvas object itself stays at the
// origin. Canvases draw over the world, lower sortingOrder first; within one, in tree order.
class Canvas : public ComponentOf<Canvas> {
public:
    static const ComponentType& StaticType();

    int sortingOrder = 0;
};

}  // namespace kickvale
