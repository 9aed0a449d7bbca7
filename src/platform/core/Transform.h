#pragma once

#include <cstdint>

#include "platform/core/Vector.h"

namespace kickvale {

class SceneObject;

// Position, z rotation (degrees, counter-clockwise) and scale of a scene object relative to its
// parent. World values compose through the parents; scale does not skew under rotation.
//
// World values are cached: a change of the local values, or a move to another parent, marks
// this transform and everything below it stale, and the next read recomputes only the stale
// chain up to the first fresh parent. Reading the world position at any depth is therefore a
// walk up the stale part at most, and a lookup when nothing changed.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    // Puts the object at a world position as a jump, not a move: trigger contacts are not
    // looked for along the way (a ball put back at a player's feet), only from there on.
    // Moving to another parent is a jump as well.
    void Teleport(Vec3 world);
    // Makes the last change of place a jump (after setting local values, for example).
    void MarkTeleported() { Jumped(); }
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    SceneObject& Object() const { return owner_; }
    Transform* Parent() const;
    // Counts the jumps of this transform and of its parents since it was made, and where the
    // last one left it in the world; the physics world compares them from step to step.
    std::uint32_t Jumps() const { return jumps_; }
    Vec3 JumpedTo() const { return jumpedTo_; }

private:
    friend class SceneObject;  // a new parent makes the world values stale

    struct World {
        Vec3 position;
        float rotation = 0.0f;
        Vec3 scale{1.0f, 1.0f, 1.0f};
        // cos and sin of rotation, kept while rotation stays the same
        float trigFor = 0.0f;
        float cos = 1.0f;
        float sin = 0.0f;
    };

    void MarkStale();
    void Jumped();  // this transform and all below it
    const World& Fresh() const;

    SceneObject& owner_;
    Vec3 localPosition_;
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    std::uint32_t jumps_ = 0;
    Vec3 jumpedTo_;
    mutable World world_;
    mutable bool stale_ = true;
};

}  // namespace kickvale
