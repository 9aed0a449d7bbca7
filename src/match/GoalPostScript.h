#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class GameManager;
class PenaltyGameManager;

// A trigger area inside a goal mouth, just behind the line: whatever enters it is a goal.
class GoalPostScript : public ComponentOf<GoalPostScript> {
public:
    static const ComponentType& StaticType();

    GameManager* manager = nullptr;
    PenaltyGameManager* penaltyManager = nullptr;  // takes precedence when set
    bool isPlayerGoalPost = false;                 // only named in the shoot-out's log line
    bool isEnabled = true;

protected:
    void OnTriggerEnter(Collider2D& other) override;
};

}  // namespace kickvale
