/*
 * Describes a circle collider to the scene's type system and produces its world-space shape,
 * taking the centre from the shared collider code.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& CircleCollider2D::StaticType() {
    static const ComponentType type = TypeBuilder<CircleCollider2D>("CircleCollider2D")
                                          .Inherit(Collider2D::StaticType())
                                          .Field("radius", &CircleCollider2D::radius)
                                          .Build();
    return type;
}

float CircleCollider2D::WorldRadius() const {
    const Vec3 scale = GetTransform().LossyScale();
    // Radius 0.5 at scale (2, -3) gives 1.5. The absolute values let a mirrored axis count by its
    // size; z plays no part.
    return std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

ColliderShape CircleCollider2D::WorldShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = WorldCenter();
    shape.radius = WorldRadius();
    return shape;
}

}  // namespace kickvale
