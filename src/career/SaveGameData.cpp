/*
 * Keeps career progress as ints and strings under text keys in the engine's settings store, and
 * holds no copy of its own. Getters read the store on each call, so screens see a change as soon
 * as it is made. Setters change one or more keys and then save once. Group results build up as
 * running totals per team, while knockout and final places are slots that a later write replaces.
 * DeleteSavedData is the only way here to start over.
 */
#include "career/SaveGameData.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {

namespace {

// These strings name the values in existing saves; changing one leaves the value stored under the
// old key unread.
const std::string kPlayerCreated = "playercreated";
const std::string kPlayerTeamId = "playerteamid";
const std::string kGroupMatchesPlayed = "numgroupmatchesplayed";
const std::string kPlayerKOStage = "playerkostage";
const std::string kTeamPrefix = "team";

}  // namespace

// Touches only the in-memory values, not the store. The values must match the initialisers in the
// header.
void SaveGameData::ResetHandOverValues() {
    oppositeTeamID = 0;
    playerTeamScore = 0;
    oppositeTeamScore = 0;
    isPenaltyShootout = false;
}

SettingsStore& SaveGameData::Store() {
    return Engine::Current().Store();
}

bool SaveGameData::Flag(const std::string& key) {
    return Store().GetInt(key) == 1;
}

// No method here sets a flag back to 0; flags go away together in DeleteSavedData.
void SaveGameData::SetFlag(const std::string& key) {
    Store().SetInt(key, 1);
    Store().Save();
}

// Team 7 with "pts" gives "team7pts". The suffixes start with a letter, so the digits of the id
// end clearly and team 77 cannot share a key with team 7.
std::string SaveGameData::TeamKey(int teamID, const std::string& suffix) {
    return kTeamPrefix + std::to_string(teamID) + suffix;
}

bool SaveGameData::IsPlayerExist() {
    return Flag(kPlayerCreated);
}

void SaveGameData::CreatePlayer(int teamID) {
    // Written directly instead of through SetFlag, so that the flag and the team id go out with
    // the same save.
    Store().SetInt(kPlayerCreated, 1);
    Store().SetInt(kPlayerTeamId, teamID);
    Log::Write("New Player Save Created with Country ID " + std::to_string(teamID));
    Store().Save();
}

int SaveGameData::GetPlayerTeamID() {
    return Store().GetInt(kPlayerTeamId);
}

int SaveGameData::GetPlayerNumGroupMatchesPlayed() {
    return Store().GetInt(kGroupMatchesPlayed);
}

void SaveGameData::OnGroupMatchPlayed() {
    // At the largest int the count stays there instead of wrapping to a negative number.
    const int count = SaturatingAdd(GetPlayerNumGroupMatchesPlayed(), 1);
    Store().SetInt(kGroupMatchesPlayed, count);
    Log::Write("Player Group Matches Played count = " + std::to_string(count));
    Store().Save();
}

void SaveGameData::SetPlayerQualifiedGroupStages() {
    SetFlag(playerQualifiedGroupStages);
}

bool SaveGameData::IsPlayerQualifiedGroupStages() {
    return Flag(playerQualifiedGroupStages);
}

// Adds one result to one team's totals, so a match needs one call for each side and a repeated
// call counts twice. After a 2-0 win, the winner gets 3 points and a goal difference of +2; the
// loser's call passes -2 and adds no points.
void SaveGameData::SaveTeamGameData(int teamID, bool isDraw, bool isWon, int goalDiff) {
    // A draw outranks a win when a caller passes both.
    const int points = isDraw ? 1 : (isWon ? 3 : 0);
    Log::Write("Team Data Saved ID" + std::to_string(teamID) +
               ", points:" + std::to_string(points) + ", goaldiff:" + std::to_string(goalDiff));
    SettingsStore& store = Store();
    const std::string pointsKey = TeamKey(teamID, pointsSuffix);
    const std::string goalDiffKey = TeamKey(teamID, goalDiffSuffix);
    // Counts stop at the ends of int: a hand-edited or scripted store near the limits must not
    // wrap a leader to the bottom of the table.
    store.SetInt(pointsKey, SaturatingAdd(store.GetInt(pointsKey), points));
    store.SetInt(goalDiffKey, SaturatingAdd(store.GetInt(goalDiffKey), goalDiff));
    // A draw changes neither counter and shows only in the points. The test for isDraw keeps this
    // in step with the points when both arguments are true.
    if (isWon && !isDraw) {
        const std::string winsKey = TeamKey(teamID, winsSuffix);
        store.SetInt(winsKey, SaturatingAdd(store.GetInt(winsKey), 1));
    }
    if (!isDraw && !isWon) {
        const std::string losesKey = TeamKey(teamID, loseSuffix);
        store.SetInt(losesKey, SaturatingAdd(store.GetInt(losesKey), 1));
    }
    store.Save();
}

int SaveGameData::GetTeamPoints(int teamID) {
    return Store().GetInt(TeamKey(teamID, pointsSuffix));
}

int SaveGameData::GetTeamWins(int teamID) {
    return Store().GetInt(TeamKey(teamID, winsSuffix));
}

int SaveGameData::GetTeamLoses(int teamID) {
    return Store().GetInt(TeamKey(teamID, loseSuffix));
}

int SaveGameData::GetTeamGoalDiff(int teamID) {
    return Store().GetInt(TeamKey(teamID, goalDiffSuffix));
}

std::string SaveGameData::GetPlayerKOStage() {
    return Store().GetString(kPlayerKOStage, PlayerKO_16);
}

void SaveGameData::SavePlayerKOStage(const std::string& koStage) {
    Store().SetString(kPlayerKOStage, koStage);
    Store().Save();
}

void SaveGameData::SetKOTeamId(const std::string& KOType, int teamID) {
    // For slot 3 of the first round the caller passes "ko16team3"; GetKOTeamId finds it again from
    // "ko16team" and 3. A key without its position would be stored where that reader does not
    // look.
    Store().SetInt(KOType, teamID);
    Store().Save();
}

int SaveGameData::GetKOTeamId(const std::string& KOType, int teamPos) {
    return Store().GetInt(KOType + std::to_string(teamPos));
}

bool SaveGameData::IsPlayerFailedInKnockout() {
    return Flag(PlayerKO_Failed);
}

void SaveGameData::PlayerFailedInKnockout() {
    // The stage saved by SavePlayerKOStage stays as it was, so the two have to be read separately.
    SetFlag(PlayerKO_Failed);
}

bool SaveGameData::IsPlayerWonFinals() {
    return Flag(Player_WonFinals);
}

// The flag is set whatever finalPlace holds, and IsPlayerWonFinals looks only at the flag.
void SaveGameData::PlayerWinFinal(int finalPlace) {
    Store().SetInt(Player_WonFinals, 1);
    Store().SetInt(Player_WinPlace, finalPlace);
    Store().Save();
}

void SaveGameData::SetFinalsPlayed() {
    SetFlag(FinalsPlayedPrefix);
}

bool SaveGameData::IsFinalsPlayed() {
    return Flag(FinalsPlayedPrefix);
}

void SaveGameData::SetFinalTeams(int teamId, int teamPos) {
    // Unlike SetKOTeamId, this joins the position itself: team 12 at position 0 is stored under
    // "finalsteams0". Both arguments are ints, so swapping them still compiles.
    Store().SetInt(FinalsTeamStandings + std::to_string(teamPos), teamId);
    Store().Save();
}

int SaveGameData::GetFinalTeams(int teamPos) {
    return Store().GetInt(FinalsTeamStandings + std::to_string(teamPos));
}

bool SaveGameData::IsSpecialTeamsUnlocked() {
    return Flag(Special_Teamunlock);
}

void SaveGameData::UnlockSpecialTeams() {
    SetFlag(Special_Teamunlock);
}

void SaveGameData::DeleteSavedData(bool preserveSpecialTeams) {
    // Must be read before DeleteAll, which removes this flag with everything else.
    const bool unlocked = IsSpecialTeamsUnlocked();
    SettingsStore& store = Store();
    store.DeleteAll();
    // Put back before the save, so the wiped store and the kept unlock are saved together.
    if (unlocked && preserveSpecialTeams) store.SetInt(Special_Teamunlock, 1);
    store.Save();
}

}  // namespace kickvale
