#pragma once

#include "platform/core/Component.h"

namespace kickvale {

// One trail dot: full size for scaleDownDelay seconds, then shrinks away and hides itself,
// free again in its pool.
class ScalingDot : public ComponentOf<ScalingDot> {
public:
    static const ComponentType& StaticType();

    float scaleDownDelay = 1.0f;
    float scaleDownSpeed = 1.0f;  // scale per second
    float scale = 1.0f;
    float scaleTimer = 0.0f;
    bool isScalingDown = false;  // placed and not yet gone

    void StartScalingDown();

protected:
    void Update() override;
};

}  // namespace kickvale
