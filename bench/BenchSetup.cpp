/*
 * Brings an engine or an offscreen backend into the state a benchmark measures. A failed setup
 * step marks the benchmark as skipped through its state, so the caller only has to return. The
 * drawing helper replays render lists recorded beforehand, which keeps the engine's own work out
 * of the timed loop.
 */
#include "BenchSetup.h"

#include <filesystem>

#include "match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {

std::string BenchSetup::DataFolder() {
    Log::SetEcho(false);
    return std::filesystem::temp_directory_path().string();
}

bool BenchSetup::OpenKnockoutMatch(Engine& engine, benchmark::State& state, const char* layout) {
    // The stored career, the seed and the layout all have to be in place before the screen loads
    // below; the fixed seed makes runs comparable.
    engine.Store().SetInt("playercreated", 1);
    engine.Store().SetInt("numgroupmatchesplayed", 3);
    engine.Store().SetInt("playerqualifiedgroupstages", 1);
    Random::Seed(1);
    GameManager::openingLayoutForTools = layout;
    if (engine.LoadScreenNow("PuzzleGameplay")) return true;
    state.SkipWithError("PuzzleGameplay could not be loaded");
    return false;
}

#ifdef KICKVALE_HAS_SDL
std::unique_ptr<SdlBackend> BenchSetup::Offscreen(benchmark::State& state) {
    SdlBackendOptions options;
    options.dataFolder = DataFolder();
    options.offscreen = true;
    options.width = 720;
    options.height = 1280;
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(options, error);
    if (!backend) state.SkipWithError(("no offscreen video: " + error).c_str());
    return backend;
}

void BenchSetup::DrawInTurn(benchmark::State& state, SdlBackend& backend,
                            const std::vector<RenderList>& frames) {
    if (frames.empty()) {
        state.SkipWithError("no frames to draw");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        backend.Present(frames[next]);
        // Wraps to the first frame after the last, 119 to 0 with 120 frames; the check for empty
        // above keeps the divisor from being zero.
        next = (next + 1) % frames.size();
    }
    // Counts the items of the first frame only, not a mean over the frames.
    state.counters["items"] = static_cast<double>(frames.front().items.size());
}
#endif

}  // namespace kickvale
