#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class Animator;
class PlayerJerseyScript;
class TeamJerseyData;

// The goal celebration: two figures in the player's kit and an animated goal text.
class GoalScreenScript : public ComponentOf<GoalScreenScript> {
public:
    static const ComponentType& StaticType();

    PlayerJerseyScript* playerJersey = nullptr;
    PlayerJerseyScript* playerJersey2 = nullptr;
    Animator* goalTextAnim = nullptr;  // state "GoalShowAnimation"

    void SetupPlayerJersey(TeamJerseyData* jerseyData);
    void ResetAndShowGoalAnimation();
};

}  // namespace kickvale
