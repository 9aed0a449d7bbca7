/*
 * Dresses and starts the goal celebration. The two calls are independent: the team is read from
 * the save data when the kit is set up, so a later change of team needs another SetupPlayerJersey,
 * while the animation call can be repeated goal after goal. A part left null is skipped and the
 * others still run.
 */
#include "match/GoalScreenScript.h"

#include "career/SaveGameData.h"
#include "platform/animation/Animator.h"
#include "platform/scene/TypeBuilder.h"
#include "presentation/ParticleEmitter2D.h"
#include "presentation/PlayerJerseyScript.h"

namespace kickvale {

const ComponentType& GoalScreenScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<GoalScreenScript>("GoalScreenScript")
            .Field("playerJersey", &GoalScreenScript::playerJersey)
            .Field("playerJersey2", &GoalScreenScript::playerJersey2)
            .Field("goalTextAnim", &GoalScreenScript::goalTextAnim)
            .Field("goalConfetti", &GoalScreenScript::goalConfetti)
            .Op("ResetAndShowGoalAnimation", &GoalScreenScript::ResetAndShowGoalAnimation)
            .Build();
    return type;
}

void GoalScreenScript::SetupPlayerJersey(TeamJerseyData* jerseyData) {
    const int team = SaveGameData::GetPlayerTeamID();
    if (playerJersey) playerJersey->SetupJersey(team, jerseyData, true);
    if (playerJersey2) playerJersey2->SetupJersey(team, jerseyData, true);
}

// The text animation is started by state name, so a rename in the animator must be matched here.
void GoalScreenScript::ResetAndShowGoalAnimation() {
    if (goalTextAnim) goalTextAnim->Play("GoalShowAnimation");
    if (goalConfetti) ParticleEmitter2D::PlayAll(*goalConfetti, kConfettiTime);
}

}  // namespace kickvale
