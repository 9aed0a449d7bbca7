#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class SpriteRenderer;
class Transform;

// The menu's ball: a tap on its sprite kicks it up (with a spin) when it is nearly still, and its
// shadow narrows as it rises. Moved by the Body2D on the same object.
class MenuFootball : public ComponentOf<MenuFootball> {
public:
    static const ComponentType& StaticType();

    SpriteRenderer* sprRdr = nullptr;  // its bounds are the tap area
    float maxUpForce = 0.0f;           // a force, not an impulse
    float maxTorque = 0.0f;
    Transform* footballShadow = nullptr;
    float shadowOffset = 0.0f;  // shadow y - ball y with the ball at rest, world units
    float maxOffset = 1.0f;     // height above rest where the shadow has shrunk to nothing

    // Shadow width: 1 at rest, 0 at maxOffset above it, negative (mirrored) higher up.
    static float ShadowWidth(float shadowY, float ballY, float shadowOffset, float maxOffset);
    // The spin for a draw r in [0, 6): one way twice as often as the other.
    static float Torque(int r, float maxTorque);

protected:
    void Start() override;
    void Update() override;

private:
    void PushBall();
};

}  // namespace kickvale
