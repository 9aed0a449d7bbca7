#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace kickvale {

// Orthographic camera over the world. The screen is the 720 x 1280 reference screen (pixels,
// origin top left, y down); the camera's position is the world point at the screen's centre.
class Camera : public ComponentOf<Camera> {
public:
    static const ComponentType& StaticType();

    float orthographicSize = 6.4f;  // half the visible height, world units
    Color backgroundColor{0.05f, 0.1f, 0.05f, 1.0f};

    float PixelsPerUnit() const;
    Vec3 ScreenToWorld(Vec2 screen) const;  // z is the camera's
    Vec2 WorldToScreen(Vec3 world) const;

    // The camera tagged "MainCamera", else the first active one; null when there is none.
    static Camera* Main();
};

}  // namespace kickvale
