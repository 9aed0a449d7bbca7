/*
 * Fills the title and both teams' names and flags once in Start, from the static career state in
 * SaveGameData, and then waits for a choice. The two exits only load another screen and write
 * nothing back. The back key leaves the same way as GotoMatchSelectScreen.
 */
#include "screens/MatchSplashScript.h"

#include <string>

#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kickvale {

// Built on the first call and kept, so later calls return the same object. The names are plain
// strings: renaming a member does not rename its entry here.
const ComponentType& MatchSplashScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<MatchSplashScript>("MatchSplashScript")
            .Field("Team1Text", &MatchSplashScript::Team1Text)
            .Field("Team2Text", &MatchSplashScript::Team2Text)
            .Field("Team1Flag", &MatchSplashScript::Team1Flag)
            .Field("Team2Flag", &MatchSplashScript::Team2Flag)
            .Field("MatchTitle", &MatchSplashScript::MatchTitle)
            .Field("MatchSubTitle", &MatchSplashScript::MatchSubTitle)
            .Field("teamMgr", &MatchSplashScript::teamMgr)
            .Op("GotoGamePlayScreen", &MatchSplashScript::GotoGamePlayScreen)
            .Op("GotoMatchSelectScreen", &MatchSplashScript::GotoMatchSelectScreen)
            .Build();
    return type;
}

// The titles are set before the teamMgr check, so they appear even when no team manager is linked.
void MatchSplashScript::Start() {
    const int n = SaveGameData::GetPlayerNumGroupMatchesPlayed();
    // The count is of matches already played, so 0 gives "Match 1" and 2 gives "Match 3"; from 3
    // on the knockout titles apply.
    if (n < 3) {
        if (MatchTitle) MatchTitle->text = "Group Stage Match";
        if (MatchSubTitle) MatchSubTitle->text = "Match " + std::to_string(n + 1);
    } else {
        if (MatchSubTitle) MatchSubTitle->text.clear();
        struct Title {
            const std::string& stage;
            const char* text;
        };
        const Title titles[] = {
            {SaveGameData::PlayerKO_16, "Knock Out 16"},
            {SaveGameData::PlayerKO_8, "Quarter Finals"},
            {SaveGameData::PlayerKO_Semi, "Semi Finals"},
            {SaveGameData::PlayerKO_Final, "Final"},
            {SaveGameData::PlayerKO_LoserFinal, "Third Place Final"},
        };
        const std::string stage = SaveGameData::GetPlayerKOStage();
        // The first equal stage wins. A stage that equals none of the five leaves MatchTitle with
        // the text it already had.
        for (const Title& title : titles) {
            if (stage == title.stage) {
                if (MatchTitle) MatchTitle->text = title.text;
                break;
            }
        }
    }
    if (!teamMgr) return;
    const int player = SaveGameData::GetPlayerTeamID();
    const int opponent = SaveGameData::oppositeTeamID;
    if (Team1Text) Team1Text->text = teamMgr->GetName(player);
    if (Team1Flag) Team1Flag->sprite = teamMgr->GetFlag(player);
    if (Team2Text) Team2Text->text = teamMgr->GetName(opponent);
    if (Team2Flag) Team2Flag->sprite = teamMgr->GetFlag(opponent);
}

void MatchSplashScript::Update() {
    if (GetEngine().Input().backPressed) GotoMatchSelectScreen();
}

void MatchSplashScript::GotoGamePlayScreen() {
    GetEngine().LoadScreen("PuzzleGameplay");
}

// Qualification picks the bracket; otherwise the group screen is loaded.
void MatchSplashScript::GotoMatchSelectScreen() {
    GetEngine().LoadScreen(SaveGameData::IsPlayerQualifiedGroupStages() ? "MatchSelectKOScreen"
                                                                        : "MatchSelectScreen");
}

}  // namespace kickvale
