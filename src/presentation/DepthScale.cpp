/*
 * Turns the height of one transform into a uniform scale on every late update, keeping no state
 * between calls beyond the configured fields.
 */
#include "presentation/DepthScale.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& DepthScale::StaticType() {
    using P = DepthScale;
    static const ComponentType type = TypeBuilder<P>("DepthScale")
                                          .Field("depthOf", &P::depthOf)
                                          .Field("nearY", &P::nearY)
                                          .Field("nearScale", &P::nearScale)
                                          .Field("farY", &P::farY)
                                          .Field("farScale", &P::farScale)
                                          .Build();
    return type;
}

float DepthScale::ScaleAt(float y) const {
    // Equal heights leave no span to divide by, so nearScale applies at every y.
    if (farY == nearY) return nearScale;
    // farY may lie below nearY, as both differences then change sign: nearY 4, farY 0, y 3 gives
    // -1 / -4 = 0.25.
    const float t = std::clamp((y - nearY) / (farY - nearY), 0.0f, 1.0f);
    return nearScale + (farScale - nearScale) * t;
}

void DepthScale::LateUpdate() {
    const Transform& depth = depthOf ? *depthOf : GetTransform();
    const float s = ScaleAt(depth.Position().y);
    // Replaces the whole local scale, so a scale set elsewhere on this object does not last.
    GetTransform().SetLocalScale({s, s, s});
}

}  // namespace kickvale
