#pragma once

#include "platform/physics/Collider2D.h"

namespace kickvale {

// A round area. The radius grows with the larger of the object's |world scale| axes, so the
// circle stays a circle under uneven scale.
class CircleCollider2D final : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    static const ComponentType& StaticType();

    float radius = 0.5f;  // local units

    float WorldRadius() const;
    ColliderShape WorldShape() const override;
};

}  // namespace kickvale
