/*
 * Plays scripted careers in child processes, kills them at random moments and checks that the
 * store left behind describes a state real play can produce. StartCareer forks and runs the app in
 * the child; the parent sleeps, kills, waits and only then opens the settings file, so no writer
 * is left. CareerCheck reads the store once and collects every broken rule as text. An undisturbed
 * run of each script comes first and sets the range of the delays.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;
using Keys = std::map<std::string, std::string>;

// What is wrong with a stored career that no player could have reached; empty when nothing is.
class CareerCheck {
public:
    explicit CareerCheck(const SettingsStore& store) {
        for (const auto& [key, value] : store.Dump()) keys_[key] = value;
    }

    // Call once per object, since problems collect in a member and a second call would add them
    // again. A store with no player may hold just two keys that do not belong to a career, and an
    // empty store passes, as after a kill before the first write.
    std::vector<std::string> Problems() {
        if (!Has("playercreated")) {
            for (const auto& [key, value] : keys_) {
                if (key != "hasRated" && key != "special_teamunlock") {
                    Problem("a career key " + key + " without a player");
                }
            }
            return problems_;
        }
        if (!Has("playerteamid")) Problem("a player without a team");
        CheckGroup();
        CheckKnockout();
        return problems_;
    }

private:
    bool Has(const std::string& key) const { return keys_.count(key) > 0; }
    // A missing key reads as 0, so a team with no results yet adds nothing to the sums. Text that
    // is not a number makes std::stoi throw.
    int Int(const std::string& key) const {
        const auto it = keys_.find(key);
        return it == keys_.end() ? 0 : std::stoi(it->second);
    }
    void Problem(std::string what) { problems_.push_back(std::move(what)); }
    void NeedSlots(const std::string& prefix, int count) {
        std::set<int> teams;
        for (int i = 0; i < count; ++i) {
            const std::string key = prefix + std::to_string(i);
            if (!Has(key)) Problem("stage " + keys_["playerkostage"] + " without " + key);
            // A missing slot enters the set as team 0, so two missing slots are also reported as a
            // repeated team.
            teams.insert(Int(key));
        }
        if (static_cast<int>(teams.size()) != count) Problem(prefix + " holds a team twice");
    }

    // Each recorded match gives both teams an entry: a decisive one a win and a loss (3 points),
    // a draw two draws (1 point each). So over a group, wins equal losses, the goal differences
    // cancel, and the points are the wins plus 4 per round the player has played.
    void CheckGroup() {
        const int rounds = Int("numgroupmatchesplayed");
        if (rounds < 0 || rounds > 3) Problem("group rounds " + std::to_string(rounds));
        // Integer division finds the first team of the player's group of four: team 14 gives 14 /
        // 4 = 3, then 3 * 4 = 12, so the group is teams 12 to 15.
        const int first = Int("playerteamid") / 4 * 4;
        int points = 0, wins = 0, losses = 0, goalDiff = 0;
        for (int team = first; team < first + 4; ++team) {
            const std::string t = "team" + std::to_string(team);
            points += Int(t + "pts");
            wins += Int(t + "wins");
            losses += Int(t + "loses");
            goalDiff += Int(t + "goaldiff");
        }
        // A round has two matches, and each gives 2 points beyond its wins. One decisive match and
        // one draw make 3 + 2 = 5 points with 1 win, and 1 + 4 * 1 = 5. A store that caught only
        // one side of a match breaks the balance of wins and losses or of goals.
        if (wins != losses || goalDiff != 0 || points != wins + 4 * rounds) {
            std::ostringstream what;
            what << "group after " << rounds << " round(s): " << points << " points, " << wins
                 << " wins, " << losses << " losses, goal difference " << goalDiff;
            Problem(what.str());
        }
    }

    void CheckKnockout() {
        const bool qualified = Int("playerqualifiedgroupstages") == 1;
        const std::string stage = Has("playerkostage") ? keys_["playerkostage"] : "";
        // The flag and the stage must appear together; either one alone means a kill landed
        // between two writes that belong together.
        if (qualified != !stage.empty()) Problem("qualified without a stage, or the reverse");
        if (qualified && Int("numgroupmatchesplayed") != 3) Problem("qualified early");
        // The round of 16 slots are required for as long as the player is qualified, whatever the
        // stage. Later rounds are checked only while they are the current stage.
        if (qualified) NeedSlots("ko16team", 16);
        if (stage == "ko8") NeedSlots("ko8team", 8);
        if (stage == "kosemi") NeedSlots("kosemiteam", 4);
        // Both matches of the last round need their teams, whichever of them the player is in.
        if (stage == "kofinal" || stage == "koloserfinal") {
            NeedSlots("kofinalteam", 2);
            NeedSlots("koloserfinalteam", 2);
        }
        // A defeat must be stored together with the move to a following stage, so the flag may not
        // stand beside ko16 or no stage.
        if (Int("kofailed") == 1 && (stage.empty() || stage == "ko16")) {
            Problem("knocked out without the stage that follows the defeat");
        }
        if (Int("isfinalsplayed") == 1) {
            if (stage != "kofinal" && stage != "koloserfinal") Problem("finals played at " + stage);
            for (int i = 0; i < 3; ++i) {
                if (!Has("finalsteams" + std::to_string(i))) Problem("finals without standings");
            }
        }
    }

    Keys keys_;
    std::vector<std::string> problems_;
};

// The parent gets the child's id back at once; the child never returns from here.
pid_t StartCareer(const std::string& script, const fs::path& data) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Has the kernel kill the child if the test program dies first, so no career plays on alone.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::vector<std::string> args = {"--headless",
                                           "--script",
                                           script,
                                           "--data-dir",
                                           data.string(),
                                           "--scenes",
                                           std::string(KICKVALE_TEST_DIR) + "/scenes"};
    // _exit skips the exit handlers and the flushing of stdio buffers that the child inherited
    // from the test program.
    _exit(App::Run(args, std::cout, std::cerr));
}

// Careers played by the real screens and killed at random moments: whatever moment the kill
// lands on, the store holds a career a player could have reached.
TEST(CareerKill, AKilledCareerIsAlwaysOneAPlayerCouldHaveReached) {
    Log::SetEcho(false);
    std::string pattern = (fs::temp_directory_path() / "kickvale-career-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    constexpr int kRoundsPerCareer = 30;
    // The fixed seed repeats the random sequence, but where a kill lands still varies with the
    // speed of the machine.
    std::mt19937 rng(20240612);
    int killedMidway = 0;
    int round = 0;
    for (const char* name : {"career_champion", "career_round16_exit", "career_group_exit"}) {
        SCOPED_TRACE(name);
        const std::string script = std::string(KICKVALE_TEST_DIR) + "/scripts/" + name + ".kvs";
        // How long a whole career takes here, so the kills spread over all of it.
        const auto started = std::chrono::steady_clock::now();
        int status = 0;
        waitpid(StartCareer(script, dir / (std::string("whole-") + name)), &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the career script fails";
        const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - started);
        // The range ends at the measured length, so a late delay may find the child already
        // finished.
        std::uniform_int_distribution<long> delayUs(0, whole.count());

        for (int i = 0; i < kRoundsPerCareer; ++i) {
            // A new folder for each round, so every career starts from an empty store and no
            // damage carries over.
            const fs::path data = dir / ("round" + std::to_string(round++));
            const pid_t pid = StartCareer(script, data);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
            // Harmless if the child has already ended: its process id stays reserved until the
            // waitpid below collects it.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            // True only when a signal ended the child, so careers that finished first are not
            // counted.
            if (WIFSIGNALED(status)) ++killedMidway;
            SettingsStore store((data / "settings.db").string());
            const std::vector<std::string> problems = CareerCheck(store).Problems();
            for (const std::string& problem : problems) ADD_FAILURE() << data << ": " << problem;
            if (!problems.empty()) {
                for (const auto& [key, value] : store.Dump())
                    std::cerr << key << "=" << value << "\n";
                // Ends the rounds of this script after its first bad store, with the keys printed;
                // the next script still runs.
                break;
            }
        }
    }
    // With three scripts of 30 rounds the limit is 45 of 90. Without it the test could pass on
    // careers that had simply finished.
    EXPECT_GT(killedMidway, 3 * kRoundsPerCareer / 2) << "most kills land inside a career";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace kickvale
