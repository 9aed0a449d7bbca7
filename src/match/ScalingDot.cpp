/*
 * Runs the life of one trail dot from a frame timer: hold, shrink, hide. With the default delay
 * and speed of 1 it disappears about two seconds after StartScalingDown.
 */
#include "match/ScalingDot.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& ScalingDot::StaticType() {
    static const ComponentType type = TypeBuilder<ScalingDot>("ScalingDot")
                                          .Field("scaleDownDelay", &ScalingDot::scaleDownDelay)
                                          .Field("scaleDownSpeed", &ScalingDot::scaleDownSpeed)
                                          .ReadOnly("scale", &ScalingDot::scale)
                                          .ReadOnly("scaleTimer", &ScalingDot::scaleTimer)
                                          .ReadOnly("isScalingDown", &ScalingDot::isScalingDown)
                                          .Build();
    return type;
}

// Resets everything a previous run left behind, so a dot can be reused even halfway through
// shrinking. It does not activate the object; the caller has to do that for the dot to be seen.
void ScalingDot::StartScalingDown() {
    isScalingDown = true;
    scale = 1.0f;
    scaleTimer = 0.0f;
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ScalingDot::Update() {
    if (!isScalingDown) return;
    const float dt = GetEngine().DeltaTime();
    scaleTimer += dt;
    if (scaleDownDelay <= scaleTimer) {
        scale -= scaleDownSpeed * dt;
        GetTransform().SetLocalScale({scale, scale, scale});
        // A frame's step can overshoot below zero, so the test is not for equality. The flag is
        // cleared before hiding, which marks the dot as free.
        if (scale <= 0.0f) {
            isScalingDown = false;
            Object().SetActive(false);
        }
    }
}

}  // namespace kickvale
