#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace kickvale {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec2 Rotate(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = owner_.Parent();
    return parent ? &parent->transform : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    const Vec3 s = LossyScale();
    const Vec3 p = Position();
    const Vec2 rotated = Rotate({local.x * s.x, local.y * s.y}, Rotation());
    return {p.x + rotated.x, p.y + rotated.y};
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const Vec3 s = LossyScale();
    const Vec3 p = Position();
    const Vec2 unrotated = Rotate({world.x - p.x, world.y - p.y}, -Rotation());
    return {s.x != 0.0f ? unrotated.x / s.x : 0.0f, s.y != 0.0f ? unrotated.y / s.y : 0.0f};
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    if (!parent) return localPosition;
    const Vec2 xy = parent->TransformPoint(localPosition.XY());
    return {xy.x, xy.y, parent->Position().z + localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    if (!parent) {
        localPosition = world;
        return;
    }
    const Vec2 xy = parent->InverseTransformPoint(world.XY());
    localPosition = {xy.x, xy.y, world.z - parent->Position().z};
}

float Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = Parent();
    localRotation = parent ? worldDegrees - parent->Rotation() : worldDegrees;
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (!parent) return localScale;
    const Vec3 p = parent->LossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

}  // namespace kickvale
