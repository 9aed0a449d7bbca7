/*
 * Checks how a career is kept in the settings store: under which keys, with which values, and when
 * it reaches the disk. The career functions are static and take no store, so the fixture first
 * opens an engine over a real file in a temporary folder, and the tests then compare the store in
 * memory with a second reader of the same file. The hand-over values are static variables outside
 * the store. The last two tests work as a pair, in which the first starts this program again and
 * the second runs in that new process to see what survived.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "career/SaveGameData.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformComponents.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {
namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;
using S = SaveGameData;

// Set by the parent of a fresh-process check: the store file the child opens.
constexpr const char* kFreshProcessStore = "KICKVALE_FRESH_PROCESS_STORE";

// An engine over a real store file in a temporary data folder.
class SaveGameDataTest : public ::testing::Test {
protected:
    // The pattern has to be a writable string because mkdtemp replaces its six X characters in
    // place. The hand-over values are static and would otherwise still hold what an earlier test
    // in this process left in them.
    SaveGameDataTest() {
        Log::SetEcho(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kickvale-career-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        Open();
        S::ResetHandOverValues();
    }
    // The engine was built on a reference to the backend, so it goes first. The folder is removed
    // once both are closed, with the overload that reports through an error code, because a
    // destructor must not throw.
    ~SaveGameDataTest() override {
        engine_.reset();
        backend_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string StorePath() const { return (dir_ / "settings.db").string(); }
    void Open() {
        // The backend comes first because the engine is constructed from it.
        backend_ = std::make_unique<HeadlessBackend>(dir_.string());
        engine_ =
            std::make_unique<Engine>(*backend_, EngineConfig{KICKVALE_ASSETS_DIR, StorePath()});
        RegisterPlatformComponents(engine_->Components());
    }
    // Closes the store without saving and opens a new engine on the same file, as a restart.
    void Reopen() {
        // Both are released before Open. Assigning straight over them would create the new backend
        // and destroy the old one while the old engine still refers to it.
        engine_.reset();
        backend_.reset();
        Open();
    }
    // The reference belongs to the current engine and must not be kept across Reopen.
    SettingsStore& Store() { return engine_->Store(); }
    // What a second reader of the file sees: only what was saved.
    Keys OnDisk() const { return SettingsStore(StorePath()).Dump(); }

    // The argument is a line count taken earlier, so the result holds just the lines written after
    // that moment.
    std::vector<std::string> LogSince(std::size_t first) const {
        std::vector<std::string> lines;
        for (std::size_t i = first; i < Log::LineCount(); ++i) lines.push_back(*Log::LineAt(i));
        return lines;
    }

    // A career in the knockout rounds, with group standings and a menu key beside it.
    void PlayIntoKnockouts() {
        // Leaves team 3 with a win, 3 points and goal difference 2, and team 1 with a loss, 0
        // points and goal difference -2. The player is team 3, with one group match counted, in
        // stage "ko8", and listed in slot ko16team0.
        S::CreatePlayer(3);
        S::SaveTeamGameData(3, false, true, 2);
        S::SaveTeamGameData(1, false, false, -2);
        S::OnGroupMatchPlayed();
        S::SetPlayerQualifiedGroupStages();
        S::SavePlayerKOStage(S::PlayerKO_8);
        S::SetKOTeamId(S::KO16_TeamSuffix + "0", 3);
        // This key is written straight to the store and not through a career function, so it needs
        // the explicit save that follows.
        Store().SetInt("hasRated", 1);
        Store().Save();
    }

    std::filesystem::path dir_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(SaveGameDataTest, FreshStoreReadsDefaults) {
    EXPECT_FALSE(S::IsPlayerExist());
    EXPECT_EQ(S::GetPlayerTeamID(), 0);
    EXPECT_EQ(S::GetPlayerNumGroupMatchesPlayed(), 0);
    // The stage is text, and its default is the first knockout round and not an empty value.
    EXPECT_EQ(S::GetPlayerKOStage(), "ko16");
    for (int team : {0, 12, 23}) {
        // The three are added up to check them in one line. The goal difference stands apart
        // because it can be negative and might cancel another value.
        EXPECT_EQ(S::GetTeamPoints(team) + S::GetTeamWins(team) + S::GetTeamLoses(team), 0);
        EXPECT_EQ(S::GetTeamGoalDiff(team), 0);
    }
    // The prefixes are held by pointer because an initializer list cannot hold references, and
    // this way no string is copied.
    for (const std::string* prefix :
         {&S::KO16_TeamSuffix, &S::KO8_TeamSuffix, &S::KOSemi_TeamSuffix, &S::KOFinal_TeamSuffix,
          &S::KOLoserFinal_TeamSuffix}) {
        EXPECT_EQ(S::GetKOTeamId(*prefix, 1), 0) << *prefix;
    }
    EXPECT_EQ(S::GetFinalTeams(0), 0);
    // A getter that stored its default while reading would show up here as a key.
    EXPECT_TRUE(Store().Dump().empty()) << "reading must not write";
}

// Each operation writes exactly its keys and saves them before it returns.
TEST_F(SaveGameDataTest, EveryWriteLandsUnderItsKeyAndIsSavedAtOnce) {
    struct Case {
        const char* name;
        std::function<void()> write;
        Keys added;  // keys new or changed by this step
    };
    // The steps share one store and build on each other, so the second OnGroupMatchPlayed goes
    // from 1 to 2. A win by 3 adds points, goal difference and wins but no key for losses.
    // SetFinalTeams takes the team first and the place second, so (14, 2) gives finalsteams2 = 14.
    const std::vector<Case> steps = {
        {"CreatePlayer",
         [] { S::CreatePlayer(7); },
         {{"playercreated", "1"}, {"playerteamid", "7"}}},
        {"OnGroupMatchPlayed", [] { S::OnGroupMatchPlayed(); }, {{"numgroupmatchesplayed", "1"}}},
        {"OnGroupMatchPlayed again",
         [] { S::OnGroupMatchPlayed(); },
         {{"numgroupmatchesplayed", "2"}}},
        {"SaveTeamGameData",
         [] { S::SaveTeamGameData(12, false, true, 3); },
         {{"team12pts", "3"}, {"team12goaldiff", "3"}, {"team12wins", "1"}}},
        {"SetPlayerQualifiedGroupStages",
         [] { S::SetPlayerQualifiedGroupStages(); },
         {{"playerqualifiedgroupstages", "1"}}},
        {"SavePlayerKOStage",
         [] { S::SavePlayerKOStage(S::PlayerKO_Semi); },
         {{"playerkostage", "kosemi"}}},
        {"SetKOTeamId",
         [] { S::SetKOTeamId(S::KO16_TeamSuffix + "15", 21); },
         {{"ko16team15", "21"}}},
        {"PlayerFailedInKnockout", [] { S::PlayerFailedInKnockout(); }, {{"kofailed", "1"}}},
        {"SetFinalsPlayed", [] { S::SetFinalsPlayed(); }, {{"isfinalsplayed", "1"}}},
        {"SetFinalTeams", [] { S::SetFinalTeams(14, 2); }, {{"finalsteams2", "14"}}},
        {"PlayerWinFinal",
         [] { S::PlayerWinFinal(1); },
         {{"kowinfinals", "1"}, {"kofinalplace", "1"}}},
        {"UnlockSpecialTeams", [] { S::UnlockSpecialTeams(); }, {{"special_teamunlock", "1"}}},
    };
    // A map keeps the keys sorted and replaces the value of a key that changes. The comparison
    // with Dump is between ordered lists, so it relies on Dump giving its keys in the same order.
    std::map<std::string, std::string> expected;
    for (const Case& step : steps) {
        step.write();
        for (const auto& [key, value] : step.added) expected[key] = value;
        const Keys want(expected.begin(), expected.end());
        EXPECT_EQ(Store().Dump(), want) << step.name;
        // Reading the file after each step pins a missing save on the function that caused it,
        // before a later step could write the value out.
        EXPECT_EQ(OnDisk(), want) << step.name << " did not save";
    }

    // The getters must find the same values that the raw keys have just shown.
    EXPECT_TRUE(S::IsPlayerExist());
    EXPECT_EQ(S::GetPlayerTeamID(), 7);
    EXPECT_EQ(S::GetPlayerNumGroupMatchesPlayed(), 2);
    EXPECT_EQ(S::GetPlayerKOStage(), "kosemi");
    EXPECT_EQ(S::GetKOTeamId(S::KO16_TeamSuffix, 15), 21);
    EXPECT_EQ(S::GetFinalTeams(2), 14);
}

TEST_F(SaveGameDataTest, LogsNameTheNewPlayerAndTheMatchCount) {
    // Taking the count here leaves out lines logged while the fixture opened the engine.
    const std::size_t first = Log::LineCount();
    S::CreatePlayer(19);
    S::OnGroupMatchPlayed();
    S::OnGroupMatchPlayed();
    EXPECT_EQ(LogSince(first), (std::vector<std::string>{
                                   "New Player Save Created with Country ID 19",
                                   "Player Group Matches Played count = 1",
                                   "Player Group Matches Played count = 2",
                               }));
}

// For each flag, other ints and a string are stored first and must read as false. The setter runs
// last and must replace the string left there with the int 1.
TEST_F(SaveGameDataTest, FlagsAreTrueOnlyForOne) {
    struct Flag {
        const char* key;
        std::function<bool()> read;
        std::function<void()> set;
    };
    // The two setters that take an argument are wrapped in lambdas so that they fit the same
    // signature as the others.
    const std::vector<Flag> flags = {
        {"playercreated", S::IsPlayerExist, [] { S::CreatePlayer(0); }},
        {"playerqualifiedgroupstages", S::IsPlayerQualifiedGroupStages,
         S::SetPlayerQualifiedGroupStages},
        {"kofailed", S::IsPlayerFailedInKnockout, S::PlayerFailedInKnockout},
        {"isfinalsplayed", S::IsFinalsPlayed, S::SetFinalsPlayed},
        {"kowinfinals", S::IsPlayerWonFinals, [] { S::PlayerWinFinal(0); }},
        {"special_teamunlock", S::IsSpecialTeamsUnlocked, S::UnlockSpecialTeams},
    };
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.key);
        for (int stored : {2, -1, 0}) {
            Store().SetInt(flag.key, stored);
            EXPECT_FALSE(flag.read()) << "stored " << stored;
        }
        Store().SetString(flag.key, "1");
        EXPECT_FALSE(flag.read()) << "a string is not the int 1";
        flag.set();
        // The fallback of -99 separates a stored 1 from a missing key or one still holding text.
        EXPECT_EQ(Store().GetInt(flag.key, -99), 1);
        EXPECT_TRUE(flag.read());
    }
}

TEST_F(SaveGameDataTest, KnockoutSlotsAreWrittenWholeAndReadByPrefixAndPosition) {
    struct Case {
        // A reference is enough because the prefixes are static strings that outlive the table.
        const std::string& prefix;
        int position;
        int team;
        const char* key;
    };
    const std::vector<Case> cases = {
        {S::KO16_TeamSuffix, 12, 9, "ko16team12"},
        {S::KO8_TeamSuffix, 3, 17, "ko8team3"},
        {S::KOSemi_TeamSuffix, 0, 0, "kosemiteam0"},
        {S::KOFinal_TeamSuffix, 1, 23, "kofinalteam1"},
        {S::KOLoserFinal_TeamSuffix, 0, 5, "koloserfinalteam0"},
    };
    for (const Case& c : cases) {
        S::SetKOTeamId(c.prefix + std::to_string(c.position), c.team);
        // The fallback of -1 is needed for the semifinal case, which stores team 0. GetKOTeamId
        // gives 0 both for that team and for an empty slot, so it could not tell them apart.
        EXPECT_EQ(Store().GetInt(c.key, -1), c.team) << c.key;
        EXPECT_EQ(S::GetKOTeamId(c.prefix, c.position), c.team) << c.key;
        // The next position is still empty. After ko16team12 is written, for example, ko16team13
        // must read 0.
        EXPECT_EQ(S::GetKOTeamId(c.prefix, c.position + 1), 0) << c.key << " neighbour";
    }

    // The writer does not append a position: a bare prefix is a key of its own.
    S::SetKOTeamId(S::KO8_TeamSuffix, 11);
    EXPECT_EQ(Store().GetInt("ko8team", -1), 11);
    // Position 0 is read from ko8team0, which the bare key ko8team does not touch.
    EXPECT_EQ(S::GetKOTeamId(S::KO8_TeamSuffix, 0), 0);
}

TEST_F(SaveGameDataTest, SaveTeamGameDataAddsOneMatch) {
    struct Case {
        const char* name;
        int team;
        bool isDraw;
        bool isWon;
        int goalDiff;
        int points, wins, loses;  // this match's share
        const char* line;
        std::vector<std::string> keys;  // the team's keys after the match
    };
    // A win gives 3 points, a draw 1 and a loss 0, and the draw flag is looked at before the win
    // flag. Points and goal difference get a key even when they are 0, while wins and losses get
    // one only if there was such a match.
    const std::vector<Case> cases = {
        {"win",
         4,
         false,
         true,
         2,
         3,
         1,
         0,
         "Team Data Saved ID4, points:3, goaldiff:2",
         {"team4goaldiff", "team4pts", "team4wins"}},
        {"draw",
         6,
         true,
         false,
         0,
         1,
         0,
         0,
         "Team Data Saved ID6, points:1, goaldiff:0",
         {"team6goaldiff", "team6pts"}},
        {"draw wins over win",
         5,
         true,
         true,
         0,
         1,
         0,
         0,
         "Team Data Saved ID5, points:1, goaldiff:0",
         {"team5goaldiff", "team5pts"}},
        {"loss",
         17,
         false,
         false,
         -3,
         0,
         0,
         1,
         "Team Data Saved ID17, points:0, goaldiff:-3",
         {"team17goaldiff", "team17loses", "team17pts"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two matches: the second adds to the first, and each logs its own values.
        for (int match = 1; match <= 2; ++match) {
            // The count is taken anew for each match because the log line holds that match's share
            // and not the total. The second win still logs points:3 although the team has 6 by
            // then.
            const std::size_t first = Log::LineCount();
            S::SaveTeamGameData(c.team, c.isDraw, c.isWon, c.goalDiff);
            EXPECT_EQ(LogSince(first), std::vector<std::string>{c.line});
        }
        EXPECT_EQ(S::GetTeamPoints(c.team), 2 * c.points);
        EXPECT_EQ(S::GetTeamWins(c.team), 2 * c.wins);
        EXPECT_EQ(S::GetTeamLoses(c.team), 2 * c.loses);
        EXPECT_EQ(S::GetTeamGoalDiff(c.team), 2 * c.goalDiff);
        std::vector<std::string> keys;
        for (const auto& [key, value] : Store().Dump()) {
            // This is a plain prefix test, so it depends on the team numbers chosen above. A case
            // for team 1 would pick up the keys of team 17 too.
            if (key.starts_with("team" + std::to_string(c.team))) keys.push_back(key);
        }
        EXPECT_EQ(keys, c.keys);
    }
    // One comparison at the end shows that the totals of all four teams were saved as well.
    EXPECT_EQ(OnDisk(), Store().Dump());
}

TEST_F(SaveGameDataTest, DeleteSavedDataKeepsOnlyASetUnlockWhenAsked) {
    struct Case {
        const char* name;
        int unlockStored;  // 0: none
        bool preserve;
        Keys after;
    };
    // The order of the cases matters. The first leaves the unlock in the store, the second removes
    // it, and the third relies on that because it writes no unlock of its own.
    const std::vector<Case> cases = {
        {"unlocked, preserved", 1, true, {{"special_teamunlock", "1"}}},
        {"unlocked, not preserved", 1, false, {}},
        {"locked, preserved", 0, true, {}},
        {"stored as 2 is not unlocked", 2, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayIntoKnockouts();
        if (c.unlockStored != 0) Store().SetInt("special_teamunlock", c.unlockStored);
        // The unlock was set directly in the store, so it is saved here to make the file hold the
        // same starting state as memory.
        Store().Save();
        // Deleting empties the whole store and not just the career: the hasRated key written by
        // PlayIntoKnockouts is absent from each expected result.
        S::DeleteSavedData(c.preserve);
        EXPECT_EQ(Store().Dump(), c.after);
        EXPECT_EQ(OnDisk(), c.after);
    }
}

TEST_F(SaveGameDataTest, CreatePlayerOverAnOldCareerChangesOnlyThePlayerKeys) {
    PlayIntoKnockouts();
    Keys expected = Store().Dump();
    // The old dump is kept as it is except for the team id. Standings, stage and knockout slots
    // must stay, and playercreated was already 1.
    for (auto& [key, value] : expected) {
        if (key == "playerteamid") value = "20";
    }
    S::CreatePlayer(20);
    EXPECT_EQ(Store().Dump(), expected);
}

TEST_F(SaveGameDataTest, CareerSurvivesAReopenOfTheStore) {
    PlayIntoKnockouts();
    S::UnlockSpecialTeams();
    const Keys before = Store().Dump();
    Reopen();
    // Comparing complete dumps covers keys without a getter in the list below, such as hasRated.
    EXPECT_EQ(Store().Dump(), before);
    EXPECT_TRUE(S::IsPlayerExist());
    EXPECT_EQ(S::GetPlayerTeamID(), 3);
    EXPECT_EQ(S::GetTeamPoints(3), 3);
    EXPECT_EQ(S::GetTeamGoalDiff(1), -2);
    EXPECT_EQ(S::GetTeamLoses(1), 1);
    EXPECT_EQ(S::GetPlayerKOStage(), "ko8");
    EXPECT_EQ(S::GetKOTeamId(S::KO16_TeamSuffix, 0), 3);
    EXPECT_TRUE(S::IsSpecialTeamsUnlocked());
}

// A restart: this test program run again, only the check below, on the same store file. The
// career is back; the hand-over values are at their initial values.
TEST_F(SaveGameDataTest, RestartKeepsTheCareerButNotTheHandOverValues) {
    PlayIntoKnockouts();
    // None of the four is left at its initial value, so zeros and false in the new process can
    // only come from a fresh start.
    S::oppositeTeamID = 13;
    S::playerTeamScore = 4;
    S::oppositeTeamScore = 2;
    S::isPenaltyShootout = true;

    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    // The variable is set in the child alone, and execl passes the environment on. The parent
    // therefore never has it, and the paired test skips itself in the normal run.
    if (pid == 0) {
        setenv(kFreshProcessStore, StorePath().c_str(), 1);
        // On Linux /proc/self/exe is the running program itself, so the path of the test binary
        // need not be known. The filter keeps the child from running this test again and starting
        // further children.
        execl("/proc/self/exe", "save_game_data_tests", "--gtest_filter=SaveGameDataFreshProcess.*",
              static_cast<char*>(nullptr));
        // Reached only if execl failed. Leaving at once keeps the forked copy from going on with
        // the test run and deleting the folder the parent still uses. The status 127 then fails
        // the check below.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit status has a meaning only if the child ended normally and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the restarted program found something else";
}

// Runs only as the restarted program of the test above.
TEST(SaveGameDataFreshProcess, StartsWithInitialHandOverValuesAndTheSavedCareer) {
    // A plain test is used here because the fixture would make its own folder and reset the very
    // values that are to be checked.
    const char* storePath = std::getenv(kFreshProcessStore);
    if (!storePath) GTEST_SKIP() << "runs inside RestartKeepsTheCareerButNotTheHandOverValues";
    Log::SetEcho(false);
    // Checked before an engine exists, so these are the values the program starts with.
    EXPECT_EQ(S::oppositeTeamID, 0);
    EXPECT_EQ(S::playerTeamScore, 0);
    EXPECT_EQ(S::oppositeTeamScore, 0);
    EXPECT_FALSE(S::isPenaltyShootout);

    // The data folder is taken from the path of the store, so the new process works in the same
    // folder as the parent.
    HeadlessBackend backend(std::filesystem::path(storePath).parent_path().string());
    Engine engine(backend, EngineConfig{KICKVALE_ASSETS_DIR, storePath});
    EXPECT_TRUE(S::IsPlayerExist());
    EXPECT_EQ(S::GetPlayerTeamID(), 3);
    EXPECT_EQ(S::GetPlayerKOStage(), "ko8");
    EXPECT_EQ(S::oppositeTeamID, 0) << "opening the store must not bring hand-over values back";
}

}  // namespace
}  // namespace kickvale
