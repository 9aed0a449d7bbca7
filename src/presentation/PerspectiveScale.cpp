/*
 * Turns a height on the screen into a uniform scale during the late update, by a linear blend
 * between a near and a far reference.
 */
#include "presentation/PerspectiveScale.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& PerspectiveScale::StaticType() {
    using P = PerspectiveScale;
    // Built on the first call and kept from then on; later calls return the same object.
    static const ComponentType type = TypeBuilder<P>("PerspectiveScale")
                                          .Field("depthOf", &P::depthOf)
                                          .Field("nearY", &P::nearY)
                                          .Field("nearScale", &P::nearScale)
                                          .Field("farY", &P::farY)
                                          .Field("farScale", &P::farScale)
                                          .Build();
    return type;
}

float PerspectiveScale::ScaleAt(float y) const {
    // Equal heights leave no span to divide by, so nearScale is used for any y.
    if (farY == nearY) return nearScale;
    // farY may lie below nearY, as both differences then change sign. With nearY 0 and farY 10, y
    // 5 gives t 0.5 and y 12 is held at 1.
    const float t = std::clamp((y - nearY) / (farY - nearY), 0.0f, 1.0f);
    return nearScale + (farScale - nearScale) * t;
}

void PerspectiveScale::LateUpdate() {
    const Transform& depth = depthOf ? *depthOf : GetTransform();
    const float s = ScaleAt(depth.Position().y);
    GetTransform().SetLocalScale({s, s, s});
}

}  // namespace kickvale
