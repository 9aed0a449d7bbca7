#pragma once

#include "platform/core/Vector.h"

namespace kickvale {

class SceneObject;

// Position, z rotation (degrees, counter-clockwise) and scale of a scene object relative to its
// parent. World values compose through the parents; scale does not skew under rotation.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 localPosition;
    float localRotation = 0.0f;
    Vec3 localScale{1.0f, 1.0f, 1.0f};

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    SceneObject& Object() const { return owner_; }
    Transform* Parent() const;

private:
    SceneObject& owner_;
};

}  // namespace kickvale
