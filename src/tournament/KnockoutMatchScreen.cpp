/*
 * Shows the ties of the knockout round the player is about to play and leaves the opponent's id in
 * SaveGameData. Start hides the rows, then picks a setup method by the saved stage; each setup
 * reads team ids from the saved bracket and puts the player's tie in row 0, with other ties below
 * it. The final and the third-place match are shown together, whichever of the two the player is
 * in. The bracket itself is only read here.
 */
#include "tournament/KnockoutMatchScreen.h"

#include "career/SaveGameData.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "tournament/MatchResultUI.h"

namespace kickvale {

const ComponentType& KnockoutMatchScreen::StaticType() {
    static const ComponentType type =
        TypeBuilder<KnockoutMatchScreen>("KnockoutMatchScreen")
            .Field("matchRows", &KnockoutMatchScreen::matchRows)
            .Field("KOTitleText", &KnockoutMatchScreen::KOTitleText)
            .Op("SetupKnouckoutMatches", &KnockoutMatchScreen::SetupKnouckoutMatches)
            .Op("DisableMatchesRows", &KnockoutMatchScreen::DisableMatchesRows)
            .Op("SetupKO16Matches", &KnockoutMatchScreen::SetupKO16Matches)
            .Op("SetupKO8Matches", &KnockoutMatchScreen::SetupKO8Matches)
            .Op("SetupKOSemiMatches", &KnockoutMatchScreen::SetupKOSemiMatches)
            .Op("SetupKOFinalMatches", &KnockoutMatchScreen::SetupKOFinalMatches)
            .Op("SetupKOLosersFinalMatches", &KnockoutMatchScreen::SetupKOLosersFinalMatches)
            .Op("GotoMatchSplashScreen", &KnockoutMatchScreen::GotoMatchSplashScreen)
            .Op("GotoMainMenu", &KnockoutMatchScreen::GotoMainMenu)
            .Build();
    return type;
}

void KnockoutMatchScreen::Start() {
    GetEngine().GetBackend().Banner().Show();
    SetupKnouckoutMatches();
}

void KnockoutMatchScreen::Update() {
    if (GetEngine().Input().backPressed) GotoMainMenu();
}

// Runs the setup of the first entry whose stage equals the saved one. A stage that matches none
// leaves the rows hidden, and the title and oppositeTeamID keep their earlier values.
void KnockoutMatchScreen::SetupKnouckoutMatches() {
    DisableMatchesRows();
    struct Round {
        const std::string& stage;
        const char* title;
        void (KnockoutMatchScreen::*setup)();
    };
    const Round rounds[] = {
        {SaveGameData::PlayerKO_16, "Knockout 16", &KnockoutMatchScreen::SetupKO16Matches},
        {SaveGameData::PlayerKO_8, "Quarter Finals", &KnockoutMatchScreen::SetupKO8Matches},
        {SaveGameData::PlayerKO_Semi, "Semi Finals", &KnockoutMatchScreen::SetupKOSemiMatches},
        {SaveGameData::PlayerKO_Final, "Finals", &KnockoutMatchScreen::SetupKOFinalMatches},
        {SaveGameData::PlayerKO_LoserFinal, "Playoff for 3rd place",
         &KnockoutMatchScreen::SetupKOLosersFinalMatches},
    };
    const std::string stage = SaveGameData::GetPlayerKOStage();
    for (const Round& round : rounds) {
        if (stage != round.stage) continue;
        if (KOTitleText) KOTitleText->text = round.title;
        (this->*round.setup)();
        return;
    }
}

void KnockoutMatchScreen::DisableMatchesRows() {
    for (MatchResultUI* row : matchRows) {
        if (row) row->Object().SetActive(false);
    }
}

void KnockoutMatchScreen::ShowRow(std::size_t row, int team1, int team2) {
    // A scene may have fewer rows than the round has ties, or an empty entry; such a tie is simply
    // not drawn.
    if (row >= matchRows.size() || !matchRows[row]) return;
    matchRows[row]->SetTeams(team1, team2);
    matchRows[row]->Object().SetActive(true);
}

// Neighbouring slots under the prefix form a tie. With 4 ties, s takes 0, 2, 4 and 6, so the last
// tie is slots 6 and 7.
void KnockoutMatchScreen::SetupRound(const std::string& prefix, int ties) {
    const int p = SaveGameData::GetPlayerTeamID();
    // Row 0 is held back for the player wherever their tie falls. If it is slots 4 and 5 of a
    // quarter-final, the ties at 0, 2 and 6 take rows 1, 2 and 3.
    std::size_t nextRow = 1;
    for (int s = 0; s < 2 * ties; s += 2) {
        const int t1 = SaveGameData::GetKOTeamId(prefix, s);
        const int t2 = SaveGameData::GetKOTeamId(prefix, s + 1);
        if (p == t1 || p == t2) {
            // The draw can put the player on either side of the tie, so the opponent is whichever
            // id is not the player's.
            SaveGameData::oppositeTeamID = p == t1 ? t2 : t1;
            ShowRow(0, t1, t2);
        } else if (nextRow < matchRows.size()) {
            ShowRow(nextRow, t1, t2);
            ++nextRow;
        }
    }
}

void KnockoutMatchScreen::SetupKO16Matches() {
    SetupRound(SaveGameData::KO16_TeamSuffix, 8);
}

void KnockoutMatchScreen::SetupKO8Matches() {
    SetupRound(SaveGameData::KO8_TeamSuffix, 4);
}

void KnockoutMatchScreen::SetupKOSemiMatches() {
    SetupRound(SaveGameData::KOSemi_TeamSuffix, 2);
}

void KnockoutMatchScreen::SetupKOFinalMatches() {
    const int f0 = SaveGameData::GetKOTeamId(SaveGameData::KOFinal_TeamSuffix, 0);
    const int f1 = SaveGameData::GetKOTeamId(SaveGameData::KOFinal_TeamSuffix, 1);
    // The results screen always writes the player's team into slot 0 of the final.
    SaveGameData::oppositeTeamID = f1;
    ShowRow(0, f0, f1);
    const int m0 = SaveGameData::GetKOTeamId(SaveGameData::KOLoserFinal_TeamSuffix, 0);
    const int m1 = SaveGameData::GetKOTeamId(SaveGameData::KOLoserFinal_TeamSuffix, 1);
    // The other match of the last day takes row 1; it does not touch oppositeTeamID, which belongs
    // to the tie in row 0.
    ShowRow(1, m0, m1);
}

// The mirror of the final's setup: the third-place match goes in row 0 and the final in row 1. The
// player's side is looked up here instead of being taken as slot 0.
void KnockoutMatchScreen::SetupKOLosersFinalMatches() {
    const int p = SaveGameData::GetPlayerTeamID();
    const int m0 = SaveGameData::GetKOTeamId(SaveGameData::KOLoserFinal_TeamSuffix, 0);
    const int m1 = SaveGameData::GetKOTeamId(SaveGameData::KOLoserFinal_TeamSuffix, 1);
    SaveGameData::oppositeTeamID = p == m0 ? m1 : m0;
    ShowRow(0, m0, m1);
    const int f0 = SaveGameData::GetKOTeamId(SaveGameData::KOFinal_TeamSuffix, 0);
    const int f1 = SaveGameData::GetKOTeamId(SaveGameData::KOFinal_TeamSuffix, 1);
    ShowRow(1, f0, f1);
}

void KnockoutMatchScreen::GotoMatchSplashScreen() {
    GetEngine().LoadScreen("MatchSplashScreen");
}

void KnockoutMatchScreen::GotoMainMenu() {
    GetEngine().LoadScreen("MenuScreen");
}

}  // namespace kickvale
