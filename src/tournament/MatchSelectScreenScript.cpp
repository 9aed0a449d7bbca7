/*
 * Shows the player's group table and next fixtures, and closes the group stage after three rounds.
 * Start derives the group from the player's id, sorts its teams and fills the rows, then either
 * announces the coming matches and stores the opponent in SaveGameData, or decides who qualifies.
 * The sort must come first, because both the table and the qualification check read places from
 * pointsSortedTeamIDs. If the player is through, 16 teams are drawn once and saved as the first
 * knockout round.
 */
#include "tournament/MatchSelectScreenScript.h"

#include <algorithm>
#include <cstddef>

#include "audio/SoundManager.h"
#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "tournament/GroupFixtures.h"
#include "tournament/TeamRowPanelScript.h"
#include "tournament/TournamentShuffle.h"

namespace kickvale {

namespace {
// Six groups of four cover team ids 0 to 23.
constexpr int kGroupCount = 6;
constexpr int kRoundOf16 = 16;

void SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

const ComponentType& MatchSelectScreenScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<MatchSelectScreenScript>("MatchSelectScreenScript")
            .Field("teamTableRows", &MatchSelectScreenScript::teamTableRows)
            .ReadOnly("currentGroupTeamIDs", &MatchSelectScreenScript::currentGroupTeamIDs)
            .ReadOnly("pointsSortedTeamIDs", &MatchSelectScreenScript::pointsSortedTeamIDs)
            .Field("groupMatchIDs", &MatchSelectScreenScript::groupMatchIDs)
            .Field("groupTitleText", &MatchSelectScreenScript::groupTitleText)
            .ReadOnly("currentGroup", &MatchSelectScreenScript::currentGroup)
            .ReadOnly("playerTeamID", &MatchSelectScreenScript::playerTeamID)
            .Field("teamMgr", &MatchSelectScreenScript::teamMgr)
            .Field("NextMatch1Text", &MatchSelectScreenScript::NextMatch1Text)
            .Field("NextMatchTitleText", &MatchSelectScreenScript::NextMatchTitleText)
            .Field("NextMatch2Text", &MatchSelectScreenScript::NextMatch2Text)
            .Field("NextMatchButton", &MatchSelectScreenScript::NextMatchButton)
            .Field("buttonClickSFX", &MatchSelectScreenScript::buttonClickSFX)
            .Field("outMenuButton", &MatchSelectScreenScript::outMenuButton)
            .Op("SortByPoints", &MatchSelectScreenScript::SortByPoints)
            .Op("SetupScoreTable", &MatchSelectScreenScript::SetupScoreTable)
            .Op("SetupNextMatches", &MatchSelectScreenScript::SetupNextMatches)
            .Op("CheckForQualification", &MatchSelectScreenScript::CheckForQualification)
            .Op("SetupKO16Teams", &MatchSelectScreenScript::SetupKO16Teams)
            .Op("GotoMatchSplashScreen", &MatchSelectScreenScript::GotoMatchSplashScreen)
            .Op("GotoMainMenu", &MatchSelectScreenScript::GotoMainMenu)
            .Build();
    return type;
}

// In Start: the rows hide their player marker when they wake, before this marks one.
void MatchSelectScreenScript::Start() {
    GetEngine().GetBackend().Banner().Show();
    GroupFixtures::Validate(groupMatchIDs, "MatchSelectScreenScript");
    const int id = SaveGameData::GetPlayerTeamID();
    // For player id 14 this gives group 3, members 12 to 15 and the title GROUP D.
    currentGroup = id / GroupFixtures::kGroupSize;
    playerTeamID = id;
    currentGroupTeamIDs = GroupFixtures::Members(currentGroup);
    pointsSortedTeamIDs = currentGroupTeamIDs;
    for (int member : currentGroupTeamIDs) {
        Log::Write("Current Group Team ID is " + std::to_string(member));
    }
    SortByPoints();
    SetupScoreTable();
    Log::Write("Player TeamID is " + std::to_string(id));
    Log::Write("Player Group is " + std::to_string(currentGroup));
    static const std::string kLetters = "ABCDEF";
    // The bound keeps the index within the six letters; for any other group the title is left as
    // it was.
    if (currentGroup >= 0 && currentGroup < kGroupCount) {
        SetText(groupTitleText,
                std::string("GROUP ") + kLetters[static_cast<std::size_t>(currentGroup)]);
    }
    SetupNextMatches();
}

void MatchSelectScreenScript::Update() {
    if (GetEngine().Input().backPressed) GotoMainMenu();
}

void MatchSelectScreenScript::SortByPoints() {
    Log::Write("Sort Group table");
    // Higher points first, then higher goal difference. Both comparisons are strict, so two level
    // teams are each not better than the other, as the sort requires.
    auto better = [](int a, int b) {
        const int pointsA = SaveGameData::GetTeamPoints(a);
        const int pointsB = SaveGameData::GetTeamPoints(b);
        if (pointsA != pointsB) return pointsA > pointsB;
        return SaveGameData::GetTeamGoalDiff(a) > SaveGameData::GetTeamGoalDiff(b);
    };
    // Stable, so teams level on both keys keep their order: ascending ids.
    std::stable_sort(pointsSortedTeamIDs.begin(), pointsSortedTeamIDs.end(), better);
}

void MatchSelectScreenScript::SetupScoreTable() {
    const int player = SaveGameData::GetPlayerTeamID();
    // Place p goes to row p, and the loop ends at the shorter list, so a scene with fewer rows
    // shows only the top places.
    for (std::size_t p = 0; p < pointsSortedTeamIDs.size() && p < teamTableRows.size(); ++p) {
        TeamRowPanelScript* row = teamTableRows[p];
        if (!row) continue;
        const int t = pointsSortedTeamIDs[p];
        if (t == player) row->SetAsPlayer(t);
        row->SetupTeamInfo(teamMgr ? teamMgr->GetFlag(t) : Sprite(), ShortName(t),
                           SaveGameData::GetTeamPoints(t), SaveGameData::GetTeamWins(t),
                           SaveGameData::GetTeamLoses(t), SaveGameData::GetTeamGoalDiff(t));
    }
}

// Goes from fixture entry to group position to team id. With the default table, entry 5 is
// position 2, which in group 3 is team 14. Start must have validated the table and filled the
// members before this is called.
int MatchSelectScreenScript::GroupTeam(int fixtureEntry) const {
    const int position = groupMatchIDs[static_cast<std::size_t>(fixtureEntry)];
    return currentGroupTeamIDs[static_cast<std::size_t>(position)];
}

std::string MatchSelectScreenScript::ShortName(int id) const {
    return teamMgr ? teamMgr->GetShortName(id) : std::string();
}

void MatchSelectScreenScript::SetupNextMatches() {
    const int n = SaveGameData::GetPlayerNumGroupMatchesPlayed();
    // With n matches played, round n is next, so 0 to 2 still have fixtures. From 3 on, the group
    // is finished and the table decides.
    if (n > 2) {
        SetText(NextMatch1Text, "");
        SetText(NextMatch2Text, "");
        CheckForQualification();
        return;
    }
    if (n < 0) return;
    const int fixture[4] = {GroupTeam(4 * n), GroupTeam(4 * n + 1), GroupTeam(4 * n + 2),
                            GroupTeam(4 * n + 3)};
    for (int pair = 0; pair < 2; ++pair) {
        const int a = fixture[2 * pair];
        const int b = fixture[2 * pair + 1];
        // The player may be on either side of a fixture, so both are tested. The results screen
        // later records the group match against this id.
        if (a == playerTeamID) SaveGameData::oppositeTeamID = b;
        if (b == playerTeamID) SaveGameData::oppositeTeamID = a;
    }
    SetText(NextMatch1Text, ShortName(fixture[0]) + "   vs   " + ShortName(fixture[1]));
    SetText(NextMatch2Text, ShortName(fixture[2]) + "   vs   " + ShortName(fixture[3]));
}

// Only the first two places of the sorted table go through, so level teams are separated by goal
// difference and then by lower id.
void MatchSelectScreenScript::CheckForQualification() {
    const bool through =
        (pointsSortedTeamIDs.size() > 0 && pointsSortedTeamIDs[0] == playerTeamID) ||
        (pointsSortedTeamIDs.size() > 1 && pointsSortedTeamIDs[1] == playerTeamID);
    if (through) {
        SetText(NextMatchTitleText, "Qualified to Knock Out 16");
        SetupKO16Teams();
    } else {
        SetText(NextMatchTitleText, "You are out. Better luck next time.");
        // A player who is out has no next match, so the way forward is replaced by the exit
        // button.
        if (NextMatchButton) NextMatchButton->SetActive(false);
        if (outMenuButton) outMenuButton->SetActive(true);
    }
}

void MatchSelectScreenScript::SetupKO16Teams() {
    // Re-entry after the draw (a direct load of this screen) must not draw a second time.
    if (SaveGameData::IsPlayerQualifiedGroupStages()) return;

    std::vector<int> q(kRoundOf16, 0);
    // The player's group sends its actual top two, which leaves 14 places for the other five
    // groups.
    q[0] = pointsSortedTeamIDs[0];
    q[1] = pointsSortedTeamIDs[1];
    std::size_t next = 2;
    // Four groups send three teams and one sends two: 4 x 3 + 1 x 2 = 14, which fills slots 2 to
    // 15 exactly.
    int threeLeft = 4;
    int twoLeft = 1;
    for (int g = 0; g < kGroupCount; ++g) {
        if (g == currentGroup) continue;
        std::vector<int> members = GroupFixtures::Members(g);
        // Qualifiers from the other groups are picked by chance, not by points: the first `take`
        // ids after this shuffle go through.
        ShuffleArray(members);
        LogArray("Shuffled Group Team = ", members);
        const int d = Random::Range(0, 6);
        int take = 0;
        // The random number only affects which group sends two. When one quota is used up the
        // other is taken, so if the first four groups each send three, the last sends two whatever
        // d is.
        if (d >= 4) {
            take = twoLeft > 0 ? 2 : (threeLeft > 0 ? 3 : 0);
        } else {
            take = threeLeft > 0 ? 3 : (twoLeft > 0 ? 2 : 0);
        }
        if (take == 3) --threeLeft;
        if (take == 2) --twoLeft;
        for (int k = 0; k < take && next < q.size(); ++k) {
            q[next++] = members[static_cast<std::size_t>(k)];
        }
    }
    LogArray("Qualified Teams = ", q);
    // Ties are made of neighbouring slots, so without this shuffle the top two of the player's
    // group would meet at once in slots 0 and 1.
    ShuffleArray(q);
    LogArray("Qualified Shuffled Teams = ", q);
    SaveQualifiedTeams(q);
}

void MatchSelectScreenScript::SaveQualifiedTeams(const std::vector<int>& qualifiedTeams) {
    for (std::size_t i = 0; i < qualifiedTeams.size(); ++i) {
        SaveGameData::SetKOTeamId(SaveGameData::KO16_TeamSuffix + std::to_string(i),
                                  qualifiedTeams[i]);
    }
    // Set after all the slots are written. From here on SetupKO16Teams returns early, and the
    // results screen treats matches as knockout ties.
    SaveGameData::SetPlayerQualifiedGroupStages();
    SaveGameData::SavePlayerKOStage(SaveGameData::PlayerKO_16);
}

std::vector<int>& MatchSelectScreenScript::ShuffleArray(std::vector<int>& arr) {
    return TournamentShuffle::Shuffle(arr);
}

void MatchSelectScreenScript::LogArray(const std::string& prefix, const std::vector<int>& array) {
    TournamentShuffle::LogArray(prefix, array);
}

void MatchSelectScreenScript::GotoMatchSplashScreen() {
    SoundManager::PlaySFXRandomized(buttonClickSFX);
    // The same button serves both stages: once the group is finished and the draw has set the
    // round of 16, it opens the bracket screen instead of the next match.
    if (SaveGameData::GetPlayerNumGroupMatchesPlayed() > 2 &&
        SaveGameData::GetPlayerKOStage() == SaveGameData::PlayerKO_16) {
        GetEngine().LoadScreen("MatchSelectKOScreen");
    } else {
        GetEngine().LoadScreen("MatchSplashScreen");
    }
}

void MatchSelectScreenScript::GotoMainMenu() {
    SoundManager::PlaySFXRandomized(buttonClickSFX);
    GetEngine().LoadScreen("MenuScreen");
}

}  // namespace kickvale
