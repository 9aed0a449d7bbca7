#pragma once

#include <string>

namespace kickvale {

class SettingsStore;

// The player's career, kept in the engine's settings store so it survives restarts, plus four
// values handed from one screen to the next within one run. All static: every screen calls it
// directly. Each write is saved at once; a flag is set only when its stored int is exactly 1.
class SaveGameData {
public:
    SaveGameData() = delete;

    // Key parts and stage values. Keys are case-sensitive.
    static inline const std::string pointsSuffix = "pts";
    static inline const std::string winsSuffix = "wins";
    static inline const std::string loseSuffix = "loses";
    static inline const std::string goalDiffSuffix = "goaldiff";
    static inline const std::string playerQualifiedGroupStages = "playerqualifiedgroupstages";
    static inline const std::string KO16_TeamSuffix = "ko16team";
    static inline const std::string KO8_TeamSuffix = "ko8team";
    static inline const std::string KOSemi_TeamSuffix = "kosemiteam";
    static inline const std::string KOLoserFinal_TeamSuffix = "koloserfinalteam";
    static inline const std::string KOFinal_TeamSuffix = "kofinalteam";
    static inline const std::string PlayerKO_16 = "ko16";
    static inline const std::string PlayerKO_8 = "ko8";
    static inline const std::string PlayerKO_Semi = "kosemi";
    static inline const std::string PlayerKO_LoserFinal = "koloserfinal";
    static inline const std::string PlayerKO_Final = "kofinal";
    static inline const std::string PlayerKO_Failed = "kofailed";  // a flag's key, not a stage
    static inline const std::string FinalsPlayedPrefix = "isfinalsplayed";
    static inline const std::string FinalsTeamStandings = "finalsteams";
    static inline const std::string Player_WonFinals = "kowinfinals";
    static inline const std::string Player_WinPlace = "kofinalplace";
    static inline const std::string Special_Teamunlock = "special_teamunlock";

    // Hand-over values: never stored, back to these initial values at every launch.
    static inline int oppositeTeamID = 0;
    static inline int playerTeamScore = 0;
    static inline int oppositeTeamScore = 0;
    static inline bool isPenaltyShootout = false;
    static void ResetHandOverValues();

    static bool IsPlayerExist();
    // Leaves any old standings in place: the menu wipes the old career first.
    static void CreatePlayer(int teamID);
    static int GetPlayerTeamID();

    static int GetPlayerNumGroupMatchesPlayed();
    static void OnGroupMatchPlayed();
    static void SetPlayerQualifiedGroupStages();
    static bool IsPlayerQualifiedGroupStages();

    // Group standings; knockout matches never reach them.
    static void SaveTeamGameData(int teamID, bool isDraw, bool isWon, int goalDiff);
    static int GetTeamPoints(int teamID);
    static int GetTeamWins(int teamID);
    static int GetTeamLoses(int teamID);
    static int GetTeamGoalDiff(int teamID);

    // "ko16" when nothing is stored.
    static std::string GetPlayerKOStage();
    static void SavePlayerKOStage(const std::string& koStage);
    // Slots 2k and 2k+1 of a round form tie k. The writer passes the whole key (prefix and
    // position already joined); the reader passes the prefix and the position.
    static void SetKOTeamId(const std::string& KOType, int teamID);
    static int GetKOTeamId(const std::string& KOType, int teamPos);

    static bool IsPlayerFailedInKnockout();
    static void PlayerFailedInKnockout();
    static bool IsPlayerWonFinals();
    static void PlayerWinFinal(int finalPlace);
    static void SetFinalsPlayed();
    static bool IsFinalsPlayed();
    // Final standings: position 0 champion, 1 runner-up, 2 third place.
    static void SetFinalTeams(int teamId, int teamPos);
    static int GetFinalTeams(int teamPos);

    static bool IsSpecialTeamsUnlocked();
    static void UnlockSpecialTeams();

    // Wipes every key; the special-teams unlock survives when it was set and
    // preserveSpecialTeams is true.
    static void DeleteSavedData(bool preserveSpecialTeams);

private:
    static SettingsStore& Store();
    static bool Flag(const std::string& key);
    static void SetFlag(const std::string& key);
    static std::string TeamKey(int teamID, const std::string& suffix);
};

}  // namespace kickvale
