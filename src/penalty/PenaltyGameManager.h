#pragma once

#include "platform/core/Component.h"

namespace kickvale {

// The shoot-out controller as the field-match pieces see it. The ball, the swipe input, the
// figures and the goals keep a reference to it for their shoot-out roles; on the field match
// it stays empty. The shoot-out screen's controller implements these.
class PenaltyGameManager : public Component {
public:
    // Every held frame of a drag: the aim in degrees (radians x 57.29).
    virtual void OnMovePlayerByAngle(float degrees) = 0;
    virtual void OnPlayerSavedGoal() = 0;
    virtual void OnEnemySavedGoal() = 0;
    // The opponent's taker shoots at this aim (radians).
    virtual void EnemyKickTheFootball(float angle) = 0;
    virtual void OnOutofBounds() = 0;
    virtual void OnGoalScored(bool isPlayerGoalPost) = 0;
};

}  // namespace kickvale
