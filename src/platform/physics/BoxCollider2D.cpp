/*
 * Describes a box collider to the scene's type system and produces its world-space shape from the
 * object's transform.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& BoxCollider2D::StaticType() {
    static const ComponentType type = TypeBuilder<BoxCollider2D>("BoxCollider2D")
                                          .Inherit(Collider2D::StaticType())
                                          .Field("size", &BoxCollider2D::size)
                                          .Build();
    return type;
}

ColliderShape BoxCollider2D::WorldShape() const {
    const Vec3 scale = GetTransform().LossyScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = WorldCenter();
    // Half of the scaled size: width 2 at x scale -3 gives 3. fabs keeps a mirrored object's
    // extents from going negative, which the overlap tests and the clamp to the box depend on.
    shape.extents = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    return shape;
}

}  // namespace kickvale
