#pragma once

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace kickvale {

// Orthographic camera over the world. The screen is the 720 x 1280 reference screen (pixels,
// origin top left, y down). A camera draws into its viewport, a part of the screen given in
// fractions of it (the whole screen unless set); the camera's position is the world point at
// the viewport's centre. The main camera (see DrawRegistry::MainCamera) draws first and its
// background fills the screen; other live cameras draw over it in order of depth (a minimap),
// each clipped to its viewport on its own background.
class Camera : public ComponentOf<Camera> {
public:
    static const ComponentType& StaticType();

    float orthographicSize = 6.4f;  // half the viewport's height, world units
    Color backgroundColor{0.05f, 0.1f, 0.05f, 1.0f};
    Vec2 viewportPosition;          // top left corner, in fractions of the screen
    Vec2 viewportSize{1.0f, 1.0f};  // in fractions of the screen
    int depth = 0;                  // cameras other than the main one draw in this order

    float PixelsPerUnit() const;
    Vec3 ScreenToWorld(Vec2 screen) const;  // z is the camera's
    Vec2 WorldToScreen(Vec3 world) const;
    // The viewport in reference-screen pixels.
    Bounds ScreenRect() const;
    bool CoversScreen() const;

    Camera() = default;
    Camera(const Camera& other);  // a copy is in no registry yet

private:
    friend class DrawRegistry;
    void JoinWorld(World& world) override;
    void LeaveWorld(World& world) override;

    std::int32_t slot_ = -1;
};

}  // namespace kickvale
