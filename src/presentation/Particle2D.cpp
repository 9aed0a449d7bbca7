/*
 * Runs one pooled particle through repeated lives. The emitter fills in the fields and calls
 * StartEmit, which resets the pose and activates the object; Update then moves and restyles it
 * until the life is over and deactivates it. isAlive links the two sides: the emitter reuses only
 * particles where it is false.
 */
#include "presentation/Particle2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& Particle2D::StaticType() {
    static const ComponentType type = TypeBuilder<Particle2D>("Particle2D")
                                          .ReadOnly("sprite", &Particle2D::sprite)
                                          .Field("Life", &Particle2D::Life)
                                          .Field("lifeTimer", &Particle2D::lifeTimer)
                                          .Field("isAlive", &Particle2D::isAlive)
                                          .Field("isFadingColor", &Particle2D::isFadingColor)
                                          .ReadOnly("initSpeed", &Particle2D::initSpeed)
                                          .Field("speed", &Particle2D::speed)
                                          .Field("gravity", &Particle2D::gravity)
                                          .Field("startColor", &Particle2D::startColor)
                                          .Field("endColor", &Particle2D::endColor)
                                          .Field("startScale", &Particle2D::startScale)
                                          .Field("endScale", &Particle2D::endScale)
                                          .Field("rotateValue", &Particle2D::rotateValue)
                                          .Build();
    return type;
}

void Particle2D::Awake() {
    initSpeed = speed;
    sprite = Object().GetComponent<SpriteRenderer>();
}

// A copy of a template that was switched off is released before it first wakes.
SpriteRenderer* Particle2D::Sprite() {
    // Kept once found; an object without a renderer is searched again at each call and yields
    // null, which callers must test.
    if (!sprite) sprite = Object().GetComponent<SpriteRenderer>();
    return sprite;
}

void Particle2D::SetSpeed(Vec2 newSpeed) {
    speed = newSpeed;
    initSpeed = newSpeed;
}

void Particle2D::StartEmit(Vec3 pos) {
    Transform& transform = GetTransform();
    // A release is a jump back to the source, not a flight there.
    transform.Teleport(pos);
    lifeTimer = 0.0f;
    isAlive = true;
    // Fading needs the colour set here because Update changes only its alpha; a blending particle
    // gets its full colour from its first Update.
    if (isFadingColor) {
        if (SpriteRenderer* renderer = Sprite()) {
            renderer->color = startColor;
            renderer->color.a = 0.0f;  // a fading particle starts unseen
        }
    }
    transform.SetLocalScale({startScale, startScale, startScale});
    // A reused particle still carries the rotation its last life ended with.
    transform.SetRotation(0.0f);
    // Last, so the object does not become active with the position, scale or colour of its
    // previous life.
    Object().SetActive(true);
}

// Progress t drives colour and scale: 0.5 seconds into a Life of 2 it is 0.25. A Life of zero or
// less would make the division meaningless, so t is then 1, the end look.
void Particle2D::Update() {
    if (!isAlive) return;
    const float dt = GetEngine().DeltaTime();
    // Before this frame's time: the first frame of a life is at t = 0.
    const float t = Life > 0.0f ? std::clamp(lifeTimer / Life, 0.0f, 1.0f) : 1.0f;
    Transform& transform = GetTransform();
    Vec3 position = transform.Position();
    // Moves by the speed from before this frame's gravity. From rest with gravity -10 and frames
    // of 0.1 s, the first frame moves nothing and the second moves -0.1.
    position.x += speed.x * dt;
    position.y += speed.y * dt;
    transform.SetPosition(position);
    speed = speed + gravity * dt;
    if (SpriteRenderer* renderer = Sprite()) {
        if (isFadingColor) {
            // Alpha is 0 at birth, 1 at half life and back to 0 at the end; startColor's own alpha
            // is not used.
            renderer->color.a = std::sin(t * std::numbers::pi_v<float>);
        } else {
            renderer->color = Color::Lerp(startColor, endColor, t);
        }
    }
    // From scale 1 to 3, t = 0.25 gives 1.5.
    const float scale = startScale + (endScale - startScale) * t;
    transform.SetLocalScale({scale, scale, scale});
    transform.SetLocalRotation(transform.LocalRotation() + rotateValue);
    lifeTimer += dt;
    // Strictly greater, so a particle exactly at its Life gets one more frame, drawn at t = 1.
    // speed keeps what gravity added, and the emitter overwrites it at the next release.
    if (lifeTimer > Life) {
        isAlive = false;
        lifeTimer = 0.0f;
        Object().SetActive(false);
    }
}

}  // namespace kickvale
