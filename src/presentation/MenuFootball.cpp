/*
 * Lets the player kick the menu ball and fits its shadow to its height. Start records the resting
 * gap between ball and shadow, and each Update tests a new press against the sprite and then
 * resizes the shadow from the current gap. The kick only hands force and torque to the body.
 */
#include "presentation/MenuFootball.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Body2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& MenuFootball::StaticType() {
    static const ComponentType type = TypeBuilder<MenuFootball>("MenuFootball")
                                          .ReadOnly("sprRdr", &MenuFootball::sprRdr)
                                          .Field("maxUpForce", &MenuFootball::maxUpForce)
                                          .Field("maxTorque", &MenuFootball::maxTorque)
                                          .Field("footballShadow", &MenuFootball::footballShadow)
                                          .ReadOnly("shadowOffset", &MenuFootball::shadowOffset)
                                          .Field("maxOffset", &MenuFootball::maxOffset)
                                          .Build();
    return type;
}

// With shadowOffset -2 and maxOffset 4, a shadow at 0 and a ball at 3 differ from rest by 1, so
// the width is 0.75. The absolute value narrows it below rest as well.
float MenuFootball::ShadowWidth(float shadowY, float ballY, float shadowOffset, float maxOffset) {
    return 1.0f - std::fabs(shadowY - ballY - shadowOffset) / maxOffset;
}

// Draws 0 to 3 give the negative torque, 4 and 5 the positive one.
float MenuFootball::Torque(int r, float maxTorque) {
    return r >= 4 ? maxTorque : -maxTorque;
}

void MenuFootball::Start() {
    sprRdr = Object().GetComponent<SpriteRenderer>();
    // Whatever gap exists now counts as rest, so the ball has to be placed at its resting height
    // before Start.
    if (footballShadow) shadowOffset = footballShadow->Position().y - GetTransform().Position().y;
}

void MenuFootball::Update() {
    const InputState& input = GetEngine().Input();
    if (input.pointerPressed && sprRdr) {
        if (const Camera* camera = GetEngine().MainCamera()) {
            const Vec3 world = camera->ScreenToWorld(input.pointerPosition);
            if (sprRdr->WorldBounds().Contains(world.XY())) PushBall();
        }
    }
    // A zero range would make the width NaN; such a shadow is left as it is.
    if (footballShadow && maxOffset != 0.0f) {
        const float width = ShadowWidth(footballShadow->Position().y, GetTransform().Position().y,
                                        shadowOffset, maxOffset);
        // Sets the whole local scale, so any y or z scale given to the shadow is replaced by 1.
        footballShadow->SetLocalScale({width, 1.0f, 1.0f});
    }
}

void MenuFootball::PushBall() {
    Body2D* body = Object().GetComponent<Body2D>();
    // Keeps taps from stacking forces on a flying ball: at speed 0.9 it can be kicked, at 1.0 or
    // more the tap is ignored.
    if (!body || body->Speed() >= 1.0f) return;
    body->AddForce({0.0f, maxUpForce});
    body->AddTorque(Torque(Random::Range(0, 6), maxTorque));
}

}  // namespace kickvale
