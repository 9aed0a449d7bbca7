#pragma once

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
// anywhere on the way. Exact when either area is a circle; two boxes are tested only where they
// are now, as nothing fast in the game is a box.
bool ShapesMet(const ColliderShape& a, const ColliderShape& b, Vec2 move);

// Base of the 2D areas, CircleCollider2D and BoxCollider2D. A pair of areas on different objects
// reports OnTriggerEnter to the components of both objects on the step it starts to overlap (see
// Physics2D). The component's `enabled` switches the area on and off. The physics step finds
// areas by their exact type (a dynamic_cast per component was half its time), so the two kinds
// are final.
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
};

}  // namespace kickvale
