/*
 * Builds a pool of inactive dots in Start, adds up frame time in Update and lets SetTrail wake one
 * dot when enough time has gathered. A dot's own active flag is what marks it as taken, so a dot
 * becomes free again simply by being deactivated.
 */
#include "match/TrailDotsScript.h"

#include "match/ScalingDot.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& TrailDotsScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<TrailDotsScript>("TrailDotsScript")
            .Field("dotTemplate", &TrailDotsScript::dotTemplate)
            .ReadOnly("objPool", &TrailDotsScript::objPool)
            .Field("numObjsInPool", &TrailDotsScript::numObjsInPool)
            .Field("dotInterval", &TrailDotsScript::dotInterval)
            .Field("dotTimer", &TrailDotsScript::dotTimer)
            .ReadOnly("isTrailActive", &TrailDotsScript::isTrailActive)
            .Build();
    return type;
}

void TrailDotsScript::Start() {
    objPool.clear();
    if (!dotTemplate) return;
    for (int i = 0; i < numObjsInPool; ++i) {
        SceneObject* dot = GetEngine().Instantiate(*dotTemplate, &Object());
        dot->SetActive(false);
        objPool.push_back(dot);
    }
}

void TrailDotsScript::Update() {
    if (isTrailActive) dotTimer += GetEngine().DeltaTime();
}

void TrailDotsScript::SetTrail(Vec3 pos) {
    if (!isTrailActive || !(dotTimer > dotInterval)) return;
    // The timer restarts before the search, so a call that finds no free dot still uses up the
    // interval and the next attempt has to wait again.
    dotTimer = 0.0f;
    for (SceneObject* dot : objPool) {
        if (dot->ActiveSelf()) continue;
        dot->transform.SetPosition(pos);
        if (auto* scaling = dot->GetComponent<ScalingDot>()) scaling->StartScalingDown();
        dot->SetActive(true);
        return;
    }
}

}  // namespace kickvale
