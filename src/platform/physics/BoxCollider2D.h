#pragma once

#include "platform/physics/Collider2D.h"

namespace kickvale {

// A rectangular area, always axis-aligned in the world: the object's rotation moves the centre
// (through offset) but does not turn the box. Its size follows the object's world scale.
class BoxCollider2D final : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    static const ComponentType& StaticType();

    Vec2 size{1.0f, 1.0f};  // local units, full width and height

    ColliderShape WorldShape() const override;
};

}  // namespace kickvale
