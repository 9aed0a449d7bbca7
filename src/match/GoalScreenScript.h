#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class Animator;
class PlayerJerseyScript;
class SceneObject;
class TeamJerseyData;

// The goal celebration: two figures in the player's kit, an animated goal text and a burst of
// confetti.
class GoalScreenScript : public ComponentOf<GoalScreenScript> {
public:
    static const ComponentType& StaticType();

    PlayerJerseyScript* playerJersey = nullptr;
    PlayerJerseyScript* playerJersey2 = nullptr;
    Animator* goalTextAnim = nullptr;  // state "GoalShowAnimation"
    // Its emitters burst at every goal. It must not hang below the goal screen, which is still
    // hidden when a goal starts it: emitters not yet set up would not take the start.
    SceneObject* goalConfetti = nullptr;

    static constexpr float kConfettiTime = 0.15f;

    void SetupPlayerJersey(TeamJerseyData* jerseyData);
    void ResetAndShowGoalAnimation();
};

}  // namespace kickvale
