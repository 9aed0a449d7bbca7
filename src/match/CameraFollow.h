#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class Camera;
class SceneObject;
class Transform;

// Eases the camera on its own object after a target, a fraction of the remaining distance per
// second, and keeps it within four limits. Runs after every Update of the frame, so it sees
// where the ball ended up.
class CameraFollow : public ComponentOf<CameraFollow> {
public:
    static const ComponentType& StaticType();

    Camera* mainCam = nullptr;
    Transform* topLimit = nullptr;
    Transform* bottomLimit = nullptr;
    Transform* leftLimit = nullptr;
    Transform* rightLimit = nullptr;
    float easeFactor = 0.95f;  // per second
    SceneObject* target = nullptr;
    float posOffset = 0.0f;  // added to the target's y only

    // On the target at once, limits and offset aside; nothing before the first frame.
    void QuickResetToTarget();

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace kickvale
