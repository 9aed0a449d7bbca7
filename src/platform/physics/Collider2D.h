#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace kickvale {

// A collider's area in world units, as the physics step sees it.
struct ColliderShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec2 center;
    float radius = 0.0f;  // circles
    Vec2 extents;         // boxes: half width and half height
};

// True when the two areas overlap or touch.
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);

// True when a, moved in a straight line by `move` (relative to b) to where it is now, touched b
// anywhere on the way.
bool ShapesMet(const ColliderShape& a, const ColliderShape& b, Vec2 move);

// Base of the 2D areas, CircleCollider2D and BoxCollider2D. A pair of areas on different objects
// reports OnTriggerEnter to the components of both objects on the step they start to touch, and
// OnTriggerExit when they stop (see Physics2D). An area is in the physics world while it is
// live: switching the component off takes it out.
class Collider2D : public Component {
public:
    static const ComponentType& StaticType();

    Vec2 offset;  // centre in the object's local space (scaled and rotated with it)
    // Areas that are not triggers report only when the other area of the pair is a trigger;
    // there is no solid collision.
    bool isTrigger = true;

    Vec2 WorldCenter() const;
    virtual ColliderShape WorldShape() const = 0;
    bool Overlaps(const Collider2D& other) const;

    Collider2D() = default;
    Collider2D(const Collider2D& other);  // a copy is in no world yet

private:
    friend class Physics2D;
    void JoinWorld(World& world) override;
    void LeaveWorld(World& world) override;

    std::int32_t area_ = -1;  // index in the physics world's areas
};

}  // namespace kickvale
