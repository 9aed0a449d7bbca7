/*
 * Checks that a career on disk stays consistent when the game dies without warning. StartCareer
 * plays a script in a forked child; the test times one undisturbed run, then starts further runs
 * in fresh data folders and kills them after random delays. Once a child has been reaped, its
 * store is opened here and CareerCheck lists what is wrong with it.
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
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "autoplay/CareerCheck.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;

// The parent gets the child's id at once and must wait for it; the child never returns from here.
pid_t StartCareer(const std::string& script, const fs::path& data) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Has the kernel kill the child if the test itself dies, so no career plays on unattended.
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
    // _exit skips the exit handlers and stdio buffers inherited from the test process, which would
    // otherwise run or be flushed a second time.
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
    std::mt19937 rng(20240612);
    int killedMidway = 0;
    // Counts on across the careers, so no round reuses a data folder.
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
        // The range covers process start as well as play, so a kill can land very early or just
        // after the career has ended.
        std::uniform_int_distribution<long> delayUs(0, whole.count());

        for (int i = 0; i < kRoundsPerCareer; ++i) {
            const fs::path data = dir / ("round" + std::to_string(round++));
            const pid_t pid = StartCareer(script, data);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
            kill(pid, SIGKILL);
            // Waiting comes before opening the store, so the child can no longer write to it. The
            // status also tells whether the signal ended it or it had already finished.
            waitpid(pid, &status, 0);
            if (WIFSIGNALED(status)) ++killedMidway;
            SettingsStore store((data / "settings.db").string());
            const std::vector<std::string> problems = CareerCheck(store).Problems();
            for (const std::string& problem : problems) ADD_FAILURE() << data << ": " << problem;
            if (!problems.empty()) {
                for (const auto& [key, value] : store.Dump())
                    std::cerr << key << "=" << value << "\n";
                break;
            }
        }
    }
    // With 90 rounds the bound is 45, so at least 46 kills must hit a running child; otherwise the
    // test would mostly be checking finished careers.
    EXPECT_GT(killedMidway, 3 * kRoundsPerCareer / 2) << "most kills land inside a career";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace kickvale
