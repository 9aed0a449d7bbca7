/*
 * Reports a trigger entry to whichever manager the scene has connected, penalty shootout or normal
 * match.
 */
#include "match/BoundsCheckScript.h"

#include "match/GameManager.h"
#include "penalty/PenaltyGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& BoundsCheckScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<BoundsCheckScript>("BoundsCheckScript")
            .Field("manager", &BoundsCheckScript::manager)
            .Field("penaltyManager", &BoundsCheckScript::penaltyManager)
            .Build();
    return type;
}

void BoundsCheckScript::OnTriggerEnter(Collider2D& /*other*/) {
    Log::Write("Bounds Collided with something");
    // The penalty manager comes first: with both set, the match manager is not told. With neither
    // set, the log line is the only effect.
    if (penaltyManager) {
        penaltyManager->OnOutofBounds();
    } else if (manager) {
        manager->ResetFootball(false, false);
    }
}

}  // namespace kickvale
