/*
 * Moves a scene object by velocity, with forces, gravity, drag and an optional floor. A live body
 * is registered with the physics world, if there is one. Forces gather between steps; Integrate()
 * turns them into velocity, moves the position by the new velocity, then applies the floor and
 * writes the result to the transform.
 */
#include "platform/physics/Body2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

// The type is built once, on the first call. The AddForce operation is bound to the overload
// taking two floats rather than a Vec2.
const ComponentType& Body2D::StaticType() {
    static const ComponentType type = TypeBuilder<Body2D>("Body2D")
                                          .Field("velocity", &Body2D::velocity)
                                          .Field("angularVelocity", &Body2D::angularVelocity)
                                          .Field("mass", &Body2D::mass)
                                          .Field("gravityScale", &Body2D::gravityScale)
                                          .Field("bounciness", &Body2D::bounciness)
                                          .Field("linearDrag", &Body2D::linearDrag)
                                          .Field("angularDrag", &Body2D::angularDrag)
                                          .Field("hasFloor", &Body2D::hasFloor)
                                          .Field("floorY", &Body2D::floorY)
                                          .Field("isKinematic", &Body2D::isKinematic)
                                          .Op("AddForce", &Body2D::AddForceXY)
                                          .Op("AddTorque", &Body2D::AddTorque)
                                          .Build();
    return type;
}

// Fields are listed by hand, so a new one must be added here to be copied. force_, torque_ and
// body_ are left at their defaults: the copy has no pending forces and no index in the physics
// world.
Body2D::Body2D(const Body2D& other)
    : ComponentOf<Body2D>(other),
      velocity(other.velocity),
      angularVelocity(other.angularVelocity),
      mass(other.mass),
      gravityScale(other.gravityScale),
      bounciness(other.bounciness),
      linearDrag(other.linearDrag),
      angularDrag(other.angularDrag),
      hasFloor(other.hasFloor),
      floorY(other.floorY),
      isKinematic(other.isKinematic) {}

void Body2D::AddForce(Vec2 force) {
    force_ = force_ + force;
}

void Body2D::AddTorque(float torque) {
    torque_ += torque;
}

void Body2D::JoinWorld(World& world) {
    if (world.physics) world.physics->Add(*this);
}

void Body2D::LeaveWorld(World& world) {
    if (world.physics) world.physics->Remove(*this);
}

void Body2D::Integrate(float dt) {
    if (dt <= 0.0f) return;  // forces wait for a step that has time in it
    Transform& transform = GetTransform();
    Vec3 position = transform.Position();

    if (isKinematic) {
        // Dropped rather than kept, so they do not all act at once if the body stops being
        // kinematic.
        force_ = {};
        torque_ = 0.0f;
    } else {
        // A mass of zero or less gives an inverse of 0, which cancels forces and torques; gravity
        // is added separately and still applies.
        const float inverseMass = mass > 0.0f ? 1.0f / mass : 0.0f;
        const Vec2 acceleration = force_ * inverseMass + Vec2{0.0f, kGravity * gravityScale};
        // Velocity changes before position does. Falling from rest with dt 0.02 and gravityScale
        // 1, velocity.y becomes -0.1962 and the body drops 0.003924 in that same step.
        velocity = velocity + acceleration * dt;
        angularVelocity += torque_ * inverseMass * dt;
        force_ = {};
        torque_ = 0.0f;
        // Drag as a rate: stable for any dt, never reverses the motion.
        if (linearDrag > 0.0f) velocity = velocity * (1.0f / (1.0f + linearDrag * dt));
        if (angularDrag > 0.0f) angularVelocity /= 1.0f + angularDrag * dt;
    }

    position.x += velocity.x * dt;
    position.y += velocity.y * dt;

    // Crossing is judged after the move, so a fast body is put back on the floor however far below
    // it landed.
    if (hasFloor && !isKinematic && position.y <= floorY) {
        position.y = floorY;
        // Only downward motion bounces; a body already rising keeps its speed.
        if (velocity.y < 0.0f) {
            velocity.y = -velocity.y * std::clamp(bounciness, 0.0f, 1.0f);
            // A bounce smaller than what gravity adds in two steps is resting: without this the
            // body would hop by a step's worth of gravity for ever.
            const float restSpeed = std::max(0.05f, 2.0f * std::fabs(kGravity * gravityScale) * dt);
            // With dt 0.02 and gravityScale 1, restSpeed is 0.3924. At bounciness 0.5, landing at
            // -5 leaves at 2.5, while landing at -0.6 would leave at 0.3 and is stopped.
            if (velocity.y < restSpeed) velocity.y = 0.0f;
        }
    }

    // A move rather than a Teleport(), so the jump count stays as it was.
    transform.SetPosition(position);
    if (angularVelocity != 0.0f) {
        transform.SetRotation(transform.Rotation() + angularVelocity * dt);
    }
}

}  // namespace kickvale
