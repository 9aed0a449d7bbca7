/*
 * Holds the geometry tests for circles and axis-aligned boxes, and what the collider types have in
 * common. ShapesOverlap() compares two shapes where they stand; ShapesMet() also covers the path
 * travelled, so a fast shape cannot pass through another unnoticed. Both work on plain world-space
 * shapes, which each collider derives from its transform. Touching counts as contact throughout,
 * and distances are compared squared to avoid square roots.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {
namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float DistanceSquared(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return Dot(d, d);
}

// A point inside the box is returned unchanged, at distance 0, so a circle centred inside always
// hits. Extents must not be negative, as clamp needs its lower bound first.
Vec2 ClosestOnBox(Vec2 p, const ColliderShape& box) {
    return {std::clamp(p.x, box.center.x - box.extents.x, box.center.x + box.extents.x),
            std::clamp(p.y, box.center.y - box.extents.y, box.center.y + box.extents.y)};
}

Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = Dot(ab, ab);
    // Both ends coincide, and the division below would be by zero.
    if (lengthSquared <= 0.0f) return a;
    // t is the share of the way from a to b. For p (1, 3) and a segment from (0, 0) to (4, 0) it
    // is 4 / 16 = 0.25, giving (1, 0); clamping keeps the point between the ends.
    const float t = std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

bool CircleBox(const ColliderShape& circle, const ColliderShape& box) {
    const float r = circle.radius;
    return DistanceSquared(circle.center, ClosestOnBox(circle.center, box)) <= r * r;
}

// Slab test: does the segment a-b cross the box?
bool SegmentCrossesBox(Vec2 a, Vec2 b, const ColliderShape& box) {
    // t0 to t1 is the part of the segment inside every slab looked at so far, starting with all of
    // it.
    float t0 = 0.0f;
    float t1 = 1.0f;
    const float from[2] = {a.x, a.y};
    const float delta[2] = {b.x - a.x, b.y - a.y};
    const float lo[2] = {box.center.x - box.extents.x, box.center.y - box.extents.y};
    const float hi[2] = {box.center.x + box.extents.x, box.center.y + box.extents.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this slab: either outside it for the whole length, or not limited by it.
        // This also avoids dividing by zero.
        if (delta[axis] == 0.0f) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
            continue;
        }
        float enter = (lo[axis] - from[axis]) / delta[axis];
        float leave = (hi[axis] - from[axis]) / delta[axis];
        // Travel in the negative direction reaches the high side first.
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1) return false;
    }
    return true;
}

// A circle swept from `from` to its centre against a box: the segment meets the box grown by
// the radius. When they do not cross, the nearest points are an end of the segment against the
// box or a corner of the box against the segment.
bool SweptCircleBox(const ColliderShape& circle, Vec2 from, const ColliderShape& box) {
    const Vec2 to = circle.center;
    if (SegmentCrossesBox(from, to, box)) return true;
    const float r2 = circle.radius * circle.radius;
    if (DistanceSquared(from, ClosestOnBox(from, box)) <= r2) return true;
    if (DistanceSquared(to, ClosestOnBox(to, box)) <= r2) return true;
    const Vec2 e = box.extents;
    const Vec2 corners[4] = {box.center + Vec2{-e.x, -e.y}, box.center + Vec2{e.x, -e.y},
                             box.center + Vec2{e.x, e.y}, box.center + Vec2{-e.x, e.y}};
    for (const Vec2& corner : corners) {
        // Catches a circle that clips a corner in passing. With a box of extents 1 at the origin
        // and radius 0.5, going from (0, 2.4) to (2.4, 0) misses the box and both ends are clear,
        // but corner (1, 1) is at squared distance 0.08, under 0.25.
        if (DistanceSquared(corner, ClosestOnSegment(corner, from, to)) <= r2) return true;
    }
    return false;
}

}  // namespace

bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b) {
    using Kind = ColliderShape::Kind;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        const float r = a.radius + b.radius;
        return DistanceSquared(a.center, b.center) <= r * r;
    }
    if (a.kind == Kind::Circle) return CircleBox(a, b);
    if (b.kind == Kind::Circle) return CircleBox(b, a);
    return std::fabs(a.center.x - b.center.x) <= a.extents.x + b.extents.x &&
           std::fabs(a.center.y - b.center.y) <= a.extents.y + b.extents.y;
}

// move is the motion of a relative to b: a went from its centre minus move to its centre, while b
// is taken as standing still at its given place.
bool ShapesMet(const ColliderShape& a, const ColliderShape& b, Vec2 move) {
    using Kind = ColliderShape::Kind;
    if (move.x == 0.0f && move.y == 0.0f) return ShapesOverlap(a, b);
    if (a.kind == Kind::Box) {
        // With the circle as the moving shape, its motion relative to the box is the opposite one.
        // The second call has a circle first, so it does not return here.
        if (b.kind == Kind::Circle) return ShapesMet(b, a, move * -1.0f);  // seen from b
        // The centre of a against b grown by a's half size.
        ColliderShape grown = b;
        grown.extents = b.extents + a.extents;
        // Boxes of extents 1, b at x 0 and a moving from -10 to 10 on the same y: the grown box
        // spans -2 to 2, crossed from t 0.4 to 0.6, though the boxes are apart at both ends.
        return SegmentCrossesBox(a.center - move, a.center, grown);
    }
    const Vec2 from = a.center - move;
    if (b.kind == Kind::Box) return SweptCircleBox(a, from, b);
    const float r = a.radius + b.radius;
    // The moving circle shrinks to its centre's path and b grows by its radius, which leaves one
    // point-to-segment distance.
    return DistanceSquared(b.center, ClosestOnSegment(b.center, from, a.center)) <= r * r;
}

// The box and circle types take these two fields over through Inherit().
const ComponentType& Collider2D::StaticType() {
    static const ComponentType type = TypeBuilder<Collider2D>("Collider2D")
                                          .Field("offset", &Collider2D::offset)
                                          .Field("isTrigger", &Collider2D::isTrigger)
                                          .Build();
    return type;
}

Collider2D::Collider2D(const Collider2D& other)
    : Component(other), offset(other.offset), isTrigger(other.isTrigger) {}

void Collider2D::JoinWorld(World& world) {
    if (world.physics) world.physics->Add(*this);
}

void Collider2D::LeaveWorld(World& world) {
    if (world.physics) world.physics->Remove(*this);
}

Vec2 Collider2D::WorldCenter() const {
    // The offset is scaled and turned with the object, so a rotating object swings an off-centre
    // collider around itself.
    return GetTransform().TransformPoint(offset);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    // Shapes are derived anew on each call, so this sees the current transforms without waiting
    // for a physics step. isTrigger makes no difference here.
    return ShapesOverlap(WorldShape(), other.WorldShape());
}

}  // namespace kickvale
