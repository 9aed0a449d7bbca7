/*
 * Turns a trigger entry in the goal mouth into a goal report for whichever match controller is
 * wired in, or into a log line naming the object when neither is.
 */
#include "match/GoalPostScript.h"

#include <string>

#include "match/GameManager.h"
#include "penalty/PenaltyGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& GoalPostScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<GoalPostScript>("GoalPostScript")
            .Field("manager", &GoalPostScript::manager)
            .Field("penaltyManager", &GoalPostScript::penaltyManager)
            .Field("isPlayerGoalPost", &GoalPostScript::isPlayerGoalPost)
            .Field("isEnabled", &GoalPostScript::isEnabled)
            .Build();
    return type;
}

// The entering collider is not examined here. Nothing latches either: while isEnabled stays true,
// a second entry reports a second goal.
void GoalPostScript::OnTriggerEnter(Collider2D& /*other*/) {
    if (!isEnabled) return;
    if (penaltyManager) {
        Log::Write(std::string("Ball on Goal - ") + (isPlayerGoalPost ? "Player" : "Enemy"));
        penaltyManager->OnGoalScored(false);
    } else if (manager) {
        manager->OnGoalScored(false);
    } else {
        Log::Write("GoalPostScript on " + Object().Path() + ": no controller set");
    }
}

}  // namespace kickvale
