/*
 * Shows the two team names and turns a chosen outcome into the static scores in SaveGameData
 * before loading the results. Leaving by either exit clears the shoot-out flag, so it does not
 * stay set for a later match.
 */
#include "screens/MatchStandInScript.h"

#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

namespace kickvale {

const ComponentType& MatchStandInScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<MatchStandInScript>("MatchStandInScript")
            .Field("teamMgr", &MatchStandInScript::teamMgr)
            .Field("Team1Text", &MatchStandInScript::Team1Text)
            .Field("Team2Text", &MatchStandInScript::Team2Text)
            .Op("FinishShootout", &MatchStandInScript::FinishShootout)
            .Op("GotoMatchSelectScreen", &MatchStandInScript::GotoMatchSelectScreen)
            .Build();
    return type;
}

// The banner goes first, ahead of the teamMgr check, so it is hidden even when the names cannot be
// filled. The player's team is always the first text.
void MatchStandInScript::Start() {
    GetEngine().GetBackend().Banner().Hide();  // no banner during play
    if (!teamMgr) return;
    if (Team1Text) Team1Text->text = teamMgr->GetName(SaveGameData::GetPlayerTeamID());
    if (Team2Text) Team2Text->text = teamMgr->GetName(SaveGameData::oppositeTeamID);
}

void MatchStandInScript::Update() {
    if (GetEngine().Input().backPressed) GotoMatchSelectScreen();
}

// Scores and flag are written before the screen is loaded, since they travel in statics and not as
// arguments to LoadScreen.
void MatchStandInScript::FinishShootout(int playerGoals, int opponentGoals) {
    SaveGameData::playerTeamScore = playerGoals;
    SaveGameData::oppositeTeamScore = opponentGoals;
    SaveGameData::isPenaltyShootout = false;
    GetEngine().LoadScreen("MatchResultsScreen");
}

// Leaves both scores as they were: an abandoned match records no result here.
void MatchStandInScript::GotoMatchSelectScreen() {
    SaveGameData::isPenaltyShootout = false;
    GetEngine().LoadScreen(SaveGameData::IsPlayerQualifiedGroupStages() ? "MatchSelectKOScreen"
                                                                        : "MatchSelectScreen");
}

}  // namespace kickvale
