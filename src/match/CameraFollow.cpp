/*
 * Eases a camera towards a target after each frame's updates and keeps it within optional limits.
 * QuickResetToTarget jumps there instead.
 */
#include "match/CameraFollow.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& CameraFollow::StaticType() {
    static const ComponentType type =
        TypeBuilder<CameraFollow>("CameraFollow")
            .ReadOnly("mainCam", &CameraFollow::mainCam)
            .Field("topLimit", &CameraFollow::topLimit)
            .Field("bottomLimit", &CameraFollow::bottomLimit)
            .Field("leftLimit", &CameraFollow::leftLimit)
            .Field("rightLimit", &CameraFollow::rightLimit)
            .Field("easeFactor", &CameraFollow::easeFactor)
            .Field("target", &CameraFollow::target)
            .Field("posOffset", &CameraFollow::posOffset)
            .Op("QuickResetToTarget", &CameraFollow::QuickResetToTarget)
            .Build();
    return type;
}

void CameraFollow::Start() {
    // Until this has run, or if the object has no camera, the other methods return without moving
    // anything.
    mainCam = Object().GetComponent<Camera>();
}

void CameraFollow::QuickResetToTarget() {
    if (!mainCam || !target) return;
    const Vec3 t = target->transform.Position();
    Transform& camera = mainCam->GetTransform();
    // Skips the easing, posOffset and the limits; the next LateUpdate applies them again from
    // here.
    camera.SetPosition({t.x, t.y, camera.Position().z});
}

void CameraFollow::LateUpdate() {
    if (!mainCam || !target) return;
    Transform& camera = mainCam->GetTransform();
    const Vec3 c = camera.Position();
    const Vec3 t = target->transform.Position();
    const float dt = GetEngine().DeltaTime();
    // Each frame closes a share of the remaining gap: easeFactor 5 at 0.02 s moves 10% of it. A
    // product above 1 would overshoot the target.
    float y = c.y + dt * easeFactor * (t.y + posOffset - c.y);
    float x = c.x + (t.x - c.x) * easeFactor * dt;
    // Limits bound the camera's centre, not the edges of its view. Should they cross, top and
    // right win because they are applied last.
    if (bottomLimit && y < bottomLimit->Position().y) y = bottomLimit->Position().y;
    if (topLimit && y > topLimit->Position().y) y = topLimit->Position().y;
    if (leftLimit && x < leftLimit->Position().x) x = leftLimit->Position().x;
    if (rightLimit && x > rightLimit->Position().x) x = rightLimit->Position().x;
    camera.SetPosition({x, y, c.z});
}

}  // namespace kickvale
