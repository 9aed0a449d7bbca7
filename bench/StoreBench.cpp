/*
 * Times twenty set-then-save pairs per iteration on a settings file in a temporary folder, made
 * before the timed loop and removed after it.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {
namespace {

// Roughly what one match costs the store: the game saves after every single write.
void BM_TwentyWriteAndSavePairs(benchmark::State& state) {
    Log::SetEcho(false);
    std::string folder =
        (std::filesystem::temp_directory_path() / "kickvale-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    {
        // The inner scope destroys the store before remove_all deletes the folder under it.
        SettingsStore store(folder + "/settings.db");
        int round = 0;
        for (auto _ : state) {
            for (int i = 0; i < 20; ++i) {
                // The value changes with the round: team3pts gets 3, then 23, then 43.
                store.SetInt("team" + std::to_string(i) + "pts", round * 20 + i);
                if (!store.Save()) state.SkipWithError("save failed");
            }
            ++round;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TwentyWriteAndSavePairs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kickvale

BENCHMARK_MAIN();
