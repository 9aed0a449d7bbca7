/*
 * Steps a figure through the kits by a chain of delayed tasks, in which each dressing schedules
 * the next until the id passes kLastTeam.
 */
#include "presentation/TeamJerseyTestScript.h"

#include "platform/scene/TypeBuilder.h"
#include "presentation/PlayerJerseyScript.h"
#include "presentation/TeamJerseyData.h"

namespace kickvale {

const ComponentType& TeamJerseyTestScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<TeamJerseyTestScript>("TeamJerseyTestScript")
            .Field("jerseyData", &TeamJerseyTestScript::jerseyData)
            .Field("playerJerseyScript", &TeamJerseyTestScript::playerJerseyScript)
            .ReadOnly("teamID", &TeamJerseyTestScript::teamID)
            .Build();
    return type;
}

void TeamJerseyTestScript::Start() {
    Dress();
}

void TeamJerseyTestScript::Dress() {
    if (playerJerseyScript) playerJerseyScript->SetupJersey(teamID, jerseyData, true);
    // Scheduled even when there is no figure to dress, so the id still advances.
    ChangeDress(1.0f);
}

void TeamJerseyTestScript::ChangeDress(float delay) {
    StartTask(delay, [this] {
        teamID += 1;
        // The task that raises teamID from 23 to 24 neither dresses nor schedules, which ends the
        // chain with teamID at 24.
        if (teamID <= kLastTeam) Dress();
    });
}

}  // namespace kickvale
