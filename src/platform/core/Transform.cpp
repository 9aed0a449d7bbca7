/*
 * Turns local position, z rotation and scale into world values and back, computing them only when
 * read. The setters mark the transform and its descendants stale, and Fresh() rebuilds the cached
 * world values from the parent's. World reads and the point conversions go through Fresh(), while
 * the world setters convert into the parent's space and call the local setters. Jumps are counted
 * apart from this, after the new place has been set.
 */
#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace kickvale {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

// The hierarchy is kept by the scene objects alone, so the parent is looked up through the owner
// each time; null means local values are world values.
Transform* Transform::Parent() const {
    SceneObject* parent = owner_.Parent();
    return parent ? &parent->transform : nullptr;
}

void Transform::SetLocalPosition(Vec3 position) {
    // An unchanged value leaves the cached world values of the whole subtree usable.
    if (position == localPosition_) return;
    localPosition_ = position;
    MarkStale();
}

void Transform::SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    MarkStale();
}

void Transform::SetLocalScale(Vec3 scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    MarkStale();
}

// Stale is passed down, so a fresh transform never has a stale parent: the walk may stop at
// the first child that is stale already.
void Transform::MarkStale() {
    if (stale_) return;
    stale_ = true;
    for (const auto& child : owner_.Children()) child->transform.MarkStale();
}

void Transform::Jumped() {
    ++jumps_;
    // Position() is read after the local values have changed, so the place recorded is the new
    // one. Children record their own world positions, not this one.
    jumpedTo_ = Position();
    for (const auto& child : owner_.Children()) child->transform.Jumped();
}

const Transform::World& Transform::Fresh() const {
    if (!stale_) return world_;
    const Transform* parent = Parent();
    if (!parent) {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    } else {
        // Refreshing the parent first keeps the rule MarkStale() relies on: nothing becomes fresh
        // below a stale parent.
        const World& p = parent->Fresh();
        const Vec2 scaled{localPosition_.x * p.scale.x, localPosition_.y * p.scale.y};
        // Scale, then turn, then shift. With a parent at (10, 0), turned 90 degrees and scaled by
        // 2, local (1, 0) becomes (2, 0), then (0, 2), then world (10, 2). z is only added,
        // neither scaled nor turned.
        world_.position = {p.position.x + (scaled.x * p.cos - scaled.y * p.sin),
                           p.position.y + (scaled.x * p.sin + scaled.y * p.cos),
                           p.position.z + localPosition_.z};
        world_.rotation = p.rotation + localRotation_;
        world_.scale = {p.scale.x * localScale_.x, p.scale.y * localScale_.y,
                        p.scale.z * localScale_.z};
    }
    // The starting values (angle 0, cos 1, sin 0) already agree, so a transform that stays at
    // rotation 0 never computes them.
    if (world_.rotation != world_.trigFor) {
        world_.trigFor = world_.rotation;
        world_.cos = std::cos(world_.rotation * kDegToRad);
        world_.sin = std::sin(world_.rotation * kDegToRad);
    }
    stale_ = false;
    return world_;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    const World& w = Fresh();
    const Vec2 scaled{local.x * w.scale.x, local.y * w.scale.y};
    return {w.position.x + (scaled.x * w.cos - scaled.y * w.sin),
            w.position.y + (scaled.x * w.sin + scaled.y * w.cos)};
}

// Undoes TransformPoint() in reverse order: shift, turn, scale. For a transform at (10, 0), turned
// 90 degrees and scaled by 2, world (10, 2) gives (0, 2), then (2, 0), then local (1, 0). An axis
// with zero scale gives 0 instead of dividing by it.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const World& w = Fresh();
    const Vec2 d{world.x - w.position.x, world.y - w.position.y};
    // Turned back by -rotation: cos(-a) = cos a, sin(-a) = -sin a.
    const float c = std::cos(-w.rotation * kDegToRad);
    const float s = std::sin(-w.rotation * kDegToRad);
    const Vec2 unrotated{d.x * c - d.y * s, d.x * s + d.y * c};
    return {w.scale.x != 0.0f ? unrotated.x / w.scale.x : 0.0f,
            w.scale.y != 0.0f ? unrotated.y / w.scale.y : 0.0f};
}

Vec3 Transform::Position() const {
    return Fresh().position;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    if (!parent) {
        SetLocalPosition(world);
        return;
    }
    const Vec2 xy = parent->InverseTransformPoint(world.XY());
    // z is a plain difference because Fresh() adds it unscaled: world 5 under a parent at 2 is
    // stored as 3.
    SetLocalPosition({xy.x, xy.y, world.z - parent->Position().z});
}

void Transform::Teleport(Vec3 world) {
    // The move comes first, since Jumped() records where the transform is when called.
    SetPosition(world);
    Jumped();
}

float Transform::Rotation() const {
    return Fresh().rotation;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = Parent();
    // Angles are not wrapped: world 10 under a parent at 350 is stored as -340.
    SetLocalRotation(parent ? worldDegrees - parent->Rotation() : worldDegrees);
}

Vec3 Transform::LossyScale() const {
    return Fresh().scale;
}

}  // namespace kickvale
