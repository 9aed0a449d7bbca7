#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace kickvale {

// A small 2D body that moves its object's world position and z rotation each physics step
// while it is live. It has no shape: it does not collide with other bodies; an optional flat
// floor stops it.
class Body2D final : public ComponentOf<Body2D> {
public:
    static const ComponentType& StaticType();

    static constexpr float kGravity = -9.81f;  // world units per second², along y

    Vec2 velocity;                 // world units per second
    float angularVelocity = 0.0f;  // degrees per second, counter-clockwise
    float mass = 1.0f;             // > 0; a body without mass ignores forces and torques
    float gravityScale = 1.0f;
    float bounciness = 0.0f;   // 0..1: share of the speed kept when bouncing off the floor
    float linearDrag = 0.0f;   // per second; 0 keeps the speed
    float angularDrag = 0.0f;  // per second
    bool hasFloor = false;
    float floorY = 0.0f;  // world y the object's position never goes below
    // Moved only by its velocities: no forces, gravity, drag or floor.
    bool isKinematic = false;

    // A force in mass * world units / s², gathered and applied over the next step
    // (dv = F / m * dt), then cleared. Not an impulse.
    void AddForce(Vec2 force);
    void AddForceXY(float x, float y) { AddForce({x, y}); }
    // The same for turning: the body's inertia is its mass, so dw = T / m * dt in degrees/s.
    void AddTorque(float torque);
    float Speed() const { return velocity.Length(); }

    Body2D() = default;
    Body2D(const Body2D& other);  // a copy starts without pending forces

private:
    friend class Physics2D;

    void JoinWorld(World& world) override;
    void LeaveWorld(World& world) override;
    // One step of dt seconds.
    void Integrate(float dt);

    Vec2 force_;
    float torque_ = 0.0f;
    std::int32_t body_ = -1;  // index in the physics world's bodies
};

}  // namespace kickvale
