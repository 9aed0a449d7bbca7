/*
 * Turns the score that SaveGameData holds for the match just played into saved progress, and shows
 * the round's results. Start takes one of two paths: before qualification it records the player's
 * group match and simulates the group's other one; afterwards it decides the ties of the saved
 * knockout stage. Each tie gives a TieResult, from the player's score or from random goals, and
 * the next round or the final placings are stored from these. Start must run once per match
 * played, since each run records results anew. The button handler then picks the next screen from
 * the flags set on the way.
 */
#include "tournament/MatchResultScript.h"

#include <cstddef>

#include "audio/SoundManager.h"
#include "career/SaveGameData.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "tournament/MatchResultUI.h"
#include "tournament/TournamentShuffle.h"

namespace kickvale {

namespace {
// Four teams meet each other in three rounds of two matches, which is the fixture table's 12
// entries at 4 per round.
constexpr int kGroupRounds = 3;
}  // namespace

const ComponentType& MatchResultScript::StaticType() {
    static const ComponentType type =
        TypeBuilder<MatchResultScript>("MatchResultScript")
            .Field("groupMatchIDs", &MatchResultScript::groupMatchIDs)
            .ReadOnly("currentGroupTeamIDs", &MatchResultScript::currentGroupTeamIDs)
            .ReadOnly("currentGroup", &MatchResultScript::currentGroup)
            .ReadOnly("playerTeamID", &MatchResultScript::playerTeamID)
            .Field("matchResults", &MatchResultScript::matchResults)
            .Field("buttonText", &MatchResultScript::buttonText)
            .ReadOnly("isPlayerFailedKO", &MatchResultScript::isPlayerFailedKO)
            .Field("idleBGMMusic", &MatchResultScript::idleBGMMusic)
            .Field("unlockText", &MatchResultScript::unlockText)
            .Op("DisableResults", &MatchResultScript::DisableResults)
            .Op("GotoMatchSelectScreenOrKnockOut",
                &MatchResultScript::GotoMatchSelectScreenOrKnockOut)
            .Build();
    return type;
}

// The order matters: the fixture table is checked before any lookup in it, and playerTeamID is set
// before either path compares teams with it.
void MatchResultScript::Start() {
    GetEngine().GetBackend().Banner().Show();
    GroupFixtures::Validate(groupMatchIDs, "MatchResultScript");
    if (unlockText) unlockText->Object().SetActive(false);
    playerTeamID = SaveGameData::GetPlayerTeamID();
    // The group screen sets this flag when it saves the round of 16, so results before that draw
    // are group results.
    if (SaveGameData::IsPlayerQualifiedGroupStages()) {
        SetupKnoukoutResults();
    } else {
        SetupGroupMatchResults();
    }
    SoundManager::StopBGM();
    SoundManager::PlayBGM(idleBGMMusic);
}

// ---- group stage ----

void MatchResultScript::SetupGroupMatchResults() {
    // Ids run in blocks of four: team 9 belongs to group 2, whose members are 8 to 11.
    currentGroup = playerTeamID / GroupFixtures::kGroupSize;
    currentGroupTeamIDs = GroupFixtures::Members(currentGroup);
    for (int member : currentGroupTeamIDs) {
        Log::Write("Current Group Team ID is " + std::to_string(member));
    }
    PredictOtherMatches();
}

void MatchResultScript::PredictOtherMatches() {
    DisableResults();
    // Read once, before the loop: SetPlayerMatchResult calls OnGroupMatchPlayed part-way through,
    // and both pairs must come from the same round.
    const int r = SaveGameData::GetPlayerNumGroupMatchesPlayed();
    // A fourth group match has no fixtures; recording one would read past the table.
    if (r < 0 || r >= kGroupRounds || currentGroupTeamIDs.size() != GroupFixtures::kGroupSize) {
        Log::Write("No group match left to record");
        return;
    }
    for (int pair = 0; pair < 2; ++pair) {
        // Each round starts at entry 4r and each pair takes two entries. For round 1, pair 1
        // starts at entry 6, where the default table holds positions 1 and 3; in group 2 that is
        // team 9 against team 11.
        const auto entry = static_cast<std::size_t>(4 * r + 2 * pair);
        const int a = currentGroupTeamIDs[static_cast<std::size_t>(groupMatchIDs[entry])];
        const int b = currentGroupTeamIDs[static_cast<std::size_t>(groupMatchIDs[entry + 1])];
        if (a == playerTeamID || b == playerTeamID) {
            SetPlayerMatchResult();
        } else {
            PredictAndSaveOtherGroupMatch(a, b);
        }
    }
}

// Takes the opponent from the id the group screen handed over, not from the fixture pair. The
// player's team is shown on the left even when the fixture lists it second.
void MatchResultScript::SetPlayerMatchResult() {
    const int p = SaveGameData::playerTeamScore;
    const int o = SaveGameData::oppositeTeamScore;
    const int player = SaveGameData::GetPlayerTeamID();
    const int opponent = SaveGameData::oppositeTeamID;
    Log::Write("Player Team Score Display");
    RecordGroupMatch(player, opponent, p, o);
    SaveGameData::OnGroupMatchPlayed();
    ShowRow(0, player, opponent, p, o);
}

// Unlike a knockout tie, a simulated group match may end level, so the random goals are stored as
// they come.
void MatchResultScript::PredictAndSaveOtherGroupMatch(int teamId1, int teamId2) {
    const int l = Random::Range(0, 4);
    const int r = Random::Range(0, 4);
    RecordGroupMatch(teamId1, teamId2, l, r);
    ShowRow(1, teamId1, teamId2, l, r);
}

// Both teams' table entries from one group result; on a level score the draw outranks the
// second team's win flag.
void MatchResultScript::RecordGroupMatch(int team1, int team2, int goals1, int goals2) {
    // A 2-1 result stores no draw, a win and +1 for team1, then no draw, no win and -1 for team2.
    // The saturating subtraction keeps an extreme score from overflowing the difference.
    SaveGameData::SaveTeamGameData(team1, goals1 == goals2, goals1 > goals2,
                                   SaturatingSubtract(goals1, goals2));
    SaveGameData::SaveTeamGameData(team2, goals1 == goals2, goals2 >= goals1,
                                   SaturatingSubtract(goals2, goals1));
}

void MatchResultScript::DisableResults() {
    for (MatchResultUI* row : matchResults) {
        if (row) row->Object().SetActive(false);
    }
}

// ---- knockout rounds ----

void MatchResultScript::SetupKnoukoutResults() {
    // Rows are hidden first, so those that get no tie in a smaller round stay hidden.
    DisableResults();
    // The shootout flag belongs to the match just finished and must not carry over into the next
    // one.
    if (SaveGameData::isPenaltyShootout) SaveGameData::isPenaltyShootout = false;
    // This is still the stage just played; the branches below move it on once their ties are
    // decided. An unknown stage records nothing.
    const std::string stage = SaveGameData::GetPlayerKOStage();
    if (stage == SaveGameData::PlayerKO_16) {
        RoundOfWinners(SaveGameData::KO16_TeamSuffix, 8, "To KO 8 teams ");
    } else if (stage == SaveGameData::PlayerKO_8) {
        RoundOfWinners(SaveGameData::KO8_TeamSuffix, 4, "To KO 4 teams ");
    } else if (stage == SaveGameData::PlayerKO_Semi) {
        SemiFinals();
    } else if (stage == SaveGameData::PlayerKO_Final) {
        Final();
    } else if (stage == SaveGameData::PlayerKO_LoserFinal) {
        ThirdPlaceMatch();
    }
}

// A knockout tie is never level in the flow: a level match goes to penalties, which end with
// different counts. Should level scores arrive anyway (a broken hand-over), the player has not
// won the tie: the opponent goes through and the player is the loser. Winner and loser are
// always the tie's two different teams, taken from the stored tie rather than the hand-over
// id, so no team can appear twice in the next round or vanish from it.
MatchResultScript::TieResult MatchResultScript::PlayPlayerTie(int first, int second) {
    const int p = SaveGameData::playerTeamScore;
    const int o = SaveGameData::oppositeTeamScore;
    const bool playerFirst = first == playerTeamID;
    const int opponent = playerFirst ? second : first;
    // The stored scores are the player's and the opponent's, not left and right, so they are
    // swapped when the player's team is second. A 3-1 win from the second slot shows as 1 and 3.
    if (playerFirst) {
        ShowRow(0, first, second, p, o);
    } else {
        ShowRow(0, first, second, o, p);
    }
    return p > o ? TieResult{playerTeamID, opponent} : TieResult{opponent, playerTeamID};
}

MatchResultScript::TieResult MatchResultScript::SimulateTie(int first, int second,
                                                            std::size_t row) {
    int l = Random::Range(0, 4);
    int r = Random::Range(0, 4);
    // A level score gets one more goal for one side, so there is always a winner: 2-2 becomes 3-2
    // if the second random number is 3 or more, and 2-3 otherwise.
    if (l == r) {
        if (Random::Range(0, 5) >= 3) {
            ++l;
        } else {
            ++r;
        }
    }
    ShowRow(row, first, second, l, r);
    return l > r ? TieResult{first, second} : TieResult{second, first};
}

void MatchResultScript::ShowRow(std::size_t row, int team1, int team2, int left, int right) {
    // Only the display is skipped when the scene lacks the row; the result has already been
    // recorded or is returned by the caller.
    if (row >= matchResults.size() || !matchResults[row]) return;
    matchResults[row]->SetTeams(team1, team2);
    matchResults[row]->SetScore(left, right);
    matchResults[row]->Object().SetActive(true);
}

// Decides the round's ties in slot order and passes on the winners only: 8 ties read slots 0 to 15
// and leave 8 ids for the next round.
void MatchResultScript::RoundOfWinners(const std::string& prefix, int ties,
                                       const std::string& logPrefix) {
    std::vector<int> winners(static_cast<std::size_t>(ties), 0);
    std::size_t nextRow = 1;
    for (int k = 0; k < ties; ++k) {
        const int t1 = SaveGameData::GetKOTeamId(prefix, 2 * k);
        const int t2 = SaveGameData::GetKOTeamId(prefix, 2 * k + 1);
        if (t1 == playerTeamID || t2 == playerTeamID) {
            winners[static_cast<std::size_t>(k)] = PlayPlayerTie(t1, t2).winner;
        } else {
            // Ties beyond the rows the scene has are still decided.
            winners[static_cast<std::size_t>(k)] = SimulateTie(t1, t2, nextRow).winner;
            // Stops at the row count, an index that ShowRow ignores.
            if (nextRow < matchResults.size()) ++nextRow;
        }
    }
    // The next round pairs neighbouring slots, so shuffling the winners here is what draws its
    // ties.
    ShuffleArray(winners);
    LogArray(logPrefix, winners);
    // This reads the saved stage to find the next round, so the stage must not be changed before
    // the call.
    SaveQualifiedTeams(winners);
}

// Handled apart from the earlier rounds because the losers are needed too, for the third-place
// match, and because the slots are set by who the player is, not by a shuffle.
void MatchResultScript::SemiFinals() {
    const std::string& prefix = SaveGameData::KOSemi_TeamSuffix;
    TieResult ties[2];
    int playerTie = -1;
    std::size_t nextRow = 1;
    for (int k = 0; k < 2; ++k) {
        const int t1 = SaveGameData::GetKOTeamId(prefix, 2 * k);
        const int t2 = SaveGameData::GetKOTeamId(prefix, 2 * k + 1);
        if (playerTie < 0 && (t1 == playerTeamID || t2 == playerTeamID)) {
            ties[k] = PlayPlayerTie(t1, t2);
            playerTie = k;
        } else {
            ties[k] = SimulateTie(t1, t2, nextRow);
            if (nextRow < matchResults.size()) ++nextRow;
        }
    }
    // The player's tie becomes `own`. If it was the second one the two swap places; if the player
    // was found in neither, the first tie stands in.
    const TieResult& own = ties[playerTie == 1 ? 1 : 0];
    const TieResult& other = ties[playerTie == 1 ? 0 : 1];
    LogArray("To final teams ", {own.winner, other.winner});
    const std::string& finalKey = SaveGameData::KOFinal_TeamSuffix;
    const std::string& thirdKey = SaveGameData::KOLoserFinal_TeamSuffix;
    // Slot 0 of both matches comes from the player's own tie. The bracket screen relies on this
    // when it takes slot 1 of the final as the opponent.
    SaveGameData::SetKOTeamId(finalKey + "0", own.winner);
    SaveGameData::SetKOTeamId(finalKey + "1", other.winner);
    SaveGameData::SetKOTeamId(thirdKey + "0", own.loser);
    SaveGameData::SetKOTeamId(thirdKey + "1", other.loser);
    // Losing a semi-final does not end the run: the player moves to the third-place match and the
    // failure flag stays unset.
    SaveGameData::SavePlayerKOStage(own.winner == playerTeamID ? SaveGameData::PlayerKO_Final
                                                               : SaveGameData::PlayerKO_LoserFinal);
}

void MatchResultScript::Final() {
    const std::string& finalKey = SaveGameData::KOFinal_TeamSuffix;
    const std::string& thirdKey = SaveGameData::KOLoserFinal_TeamSuffix;
    const int f0 = SaveGameData::GetKOTeamId(finalKey, 0);
    const int f1 = SaveGameData::GetKOTeamId(finalKey, 1);
    const TieResult final = PlayPlayerTie(f0, f1);
    const int m0 = SaveGameData::GetKOTeamId(thirdKey, 0);
    const int m1 = SaveGameData::GetKOTeamId(thirdKey, 1);
    // The third-place match is simulated when the player is in the final, because the placings
    // need its winner.
    const int third = SimulateTie(m0, m1, 1).winner;
    SaveGameData::SetFinalsPlayed();
    if (final.winner == playerTeamID) {
        SetButtonText("Champion!");
        Log::Write("Final Winner. Unlock Special Teams");
        // The notice and the unlock happen only while the special teams are still locked, so a
        // later title shows no notice.
        if (!SaveGameData::IsSpecialTeamsUnlocked()) {
            if (unlockText) unlockText->Object().SetActive(true);
            SaveGameData::UnlockSpecialTeams();
        }
    } else if (final.loser == playerTeamID) {
        SetButtonText("Runner Up!");
    }
    // Index 0 is the champion, 1 the runner-up and 2 the third-placed team; ThirdPlaceMatch stores
    // them in the same order.
    SaveGameData::SetFinalTeams(final.winner, 0);
    SaveGameData::SetFinalTeams(final.loser, 1);
    SaveGameData::SetFinalTeams(third, 2);
}

// The counterpart of Final: here the player's tie is the third-place match and the final is
// simulated. All three placings are stored even if the player loses.
void MatchResultScript::ThirdPlaceMatch() {
    const std::string& finalKey = SaveGameData::KOFinal_TeamSuffix;
    const std::string& thirdKey = SaveGameData::KOLoserFinal_TeamSuffix;
    const int m0 = SaveGameData::GetKOTeamId(thirdKey, 0);
    const int m1 = SaveGameData::GetKOTeamId(thirdKey, 1);
    const TieResult match = PlayPlayerTie(m0, m1);
    if (match.winner == playerTeamID) {
        SetButtonText("Third Place!");
    } else {
        Log::Write("Player failed in Loser Final");
        SetPlayerFailedInKO();
    }
    const int f0 = SaveGameData::GetKOTeamId(finalKey, 0);
    const int f1 = SaveGameData::GetKOTeamId(finalKey, 1);
    const TieResult final = SimulateTie(f0, f1, 1);
    SaveGameData::SetFinalsPlayed();
    SaveGameData::SetFinalTeams(final.winner, 0);
    SaveGameData::SetFinalTeams(final.loser, 1);
    SaveGameData::SetFinalTeams(match.winner, 2);
}

// Maps the current stage to the next round's slot prefix and stage. Only the rounds of 16 and 8
// come through here; SemiFinals stores its own slots, and any other stage counts as a failure and
// saves no teams.
void MatchResultScript::SaveQualifiedTeams(const std::vector<int>& qualifiedTeams) {
    Log::Write("Save Qualified Teams");
    const std::string stage = SaveGameData::GetPlayerKOStage();
    std::string prefix;
    std::string nextStage;
    if (stage == SaveGameData::PlayerKO_16) {
        prefix = SaveGameData::KO8_TeamSuffix;
        nextStage = SaveGameData::PlayerKO_8;
    } else if (stage == SaveGameData::PlayerKO_8) {
        prefix = SaveGameData::KOSemi_TeamSuffix;
        nextStage = SaveGameData::PlayerKO_Semi;
    } else {
        Log::Write("Player Failed in KO stage");
        SetPlayerFailedInKO();
        return;
    }
    const int player = SaveGameData::GetPlayerTeamID();
    bool playerThrough = false;
    for (std::size_t i = 0; i < qualifiedTeams.size(); ++i) {
        // The key is the prefix followed by the index, so the eight winners of the round of 16
        // fill slots 0 to 7 of the next prefix.
        SaveGameData::SetKOTeamId(prefix + std::to_string(i), qualifiedTeams[i]);
        if (qualifiedTeams[i] == player) playerThrough = true;
    }
    // The next stage is written even after a defeat; the failure flag ends the career.
    SaveGameData::SavePlayerKOStage(nextStage);
    if (!playerThrough) {
        Log::Write("Player Failed in KO stage");
        SetPlayerFailedInKO();
    }
}

// Records the failure twice: in the saved career, and in the member flag that the button handler
// tests on this screen.
void MatchResultScript::SetPlayerFailedInKO() {
    SaveGameData::PlayerFailedInKnockout();
    SetButtonText("Game Over");
    isPlayerFailedKO = true;
}

void MatchResultScript::SetButtonText(const std::string& text) {
    if (buttonText) buttonText->text = text;
}

std::vector<int>& MatchResultScript::ShuffleArray(std::vector<int>& arr) {
    return TournamentShuffle::Shuffle(arr);
}

void MatchResultScript::LogArray(const std::string& prefix, const std::vector<int>& array) {
    TournamentShuffle::LogArray(prefix, array);
}

void MatchResultScript::GotoMatchSelectScreenOrKnockOut() {
    Engine& engine = GetEngine();
    // The order of these tests is the precedence. A lost third-place match sets both this flag and
    // the finals-played state, and leads to the menu because failure is tested first.
    if (isPlayerFailedKO) {
        engine.LoadScreen("MenuScreen");
    } else if (SaveGameData::IsFinalsPlayed()) {
        engine.LoadScreen("WinnersScreen");
    } else if (SaveGameData::IsPlayerQualifiedGroupStages()) {
        engine.LoadScreen("MatchSelectKOScreen");
    } else {
        engine.LoadScreen("MatchSelectScreen");
    }
}

}  // namespace kickvale
