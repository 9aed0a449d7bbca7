#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "career/SaveGameData.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {
namespace {

// One engine with a store on disk for every sample: clip synthesis and the store's opening
// are start-up costs, not the screen's.
class Setup {
public:
    Setup()
        : folder_(MakeFolder()),
          backend_(folder_),
          engine_(backend_, {KICKVALE_ASSETS_DIR, folder_ + "/settings.db"}) {
        Log::SetEcho(false);
        GameSetup::Prepare(engine_);
    }
    ~Setup() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A career that has just played its round of 16 (player 9, in tie 0 against team 0).
    void BeforeResults(int sample) {
        SettingsStore& store = engine_.Store();
        store.SetInt("playercreated", 1);
        store.SetInt("playerteamid", 9);
        store.SetInt("numgroupmatchesplayed", 3);
        store.SetInt("playerqualifiedgroupstages", 1);
        store.SetString("playerkostage", "ko16");
        store.DeleteKey("kofailed");
        const int teams[16] = {0, 9, 4, 5, 8, 1, 12, 13, 16, 17, 20, 21, 2, 6, 10, 14};
        for (int i = 0; i < 16; ++i) store.SetInt("ko16team" + std::to_string(i), teams[i]);
        store.Save();
        SaveGameData::oppositeTeamID = 0;
        // Won 2-1 and lost 0-1 in turn: a loss also writes the knocked-out flag.
        SaveGameData::playerTeamScore = sample % 2 == 0 ? 2 : 0;
        SaveGameData::oppositeTeamScore = 1;
        Random::Seed(static_cast<std::uint32_t>(sample));
    }

    Engine& engine() { return engine_; }

private:
    static std::string MakeFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kickvale-bench-XXXXXX").string();
        return mkdtemp(pattern.data());
    }

    std::string folder_;
    HeadlessBackend backend_;
    Engine engine_;
};

// From asking for the results screen to its first drawn frame: loading the scene, the
// knockout round decided, the next round stored (one save per write), the frame drawn.
void BM_ResultsScreenAfterRoundOf16(benchmark::State& state) {
    static Setup setup;
    static int sample = 0;
    Engine& engine = setup.engine();
    for (auto _ : state) {
        setup.BeforeResults(sample++);
        const auto begin = std::chrono::steady_clock::now();
        engine.LoadScreen("MatchResultsScreen");
        engine.Frame();  // the load happens at the end of this frame
        engine.Frame();  // the screen's first frame: set-up, then drawing
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        if (engine.ActiveScreen() != "MatchResultsScreen" ||
            engine.Store().GetString("playerkostage") != "ko8") {
            state.SkipWithError("the results screen did not record the round");
            break;
        }
    }
}
BENCHMARK(BM_ResultsScreenAfterRoundOf16)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kickvale

BENCHMARK_MAIN();
