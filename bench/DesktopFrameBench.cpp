// Drawing the menu's frames with the desktop backend's software renderer at 720 x 1280,
// offscreen. The goal: under 4 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace kickvale {
namespace {

void BM_DrawMenuFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const std::string data = std::filesystem::temp_directory_path().string();
    SdlBackendOptions options;
    options.dataFolder = data;
    options.offscreen = true;
    options.width = 720;
    options.height = 1280;
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(options, error);
    if (!backend) {
        state.SkipWithError(("no offscreen video: " + error).c_str());
        return;
    }
    {
        Engine engine(*backend, {KICKVALE_ASSETS_DIR, ""});
        GameSetup::Prepare(engine);
        if (!engine.LoadScreenNow(GameSetup::kFirstScreen)) {
            state.SkipWithError("the menu screen could not be loaded");
            return;
        }
        // Past the first frames, which rasterise every sprite and label once.
        for (int i = 0; i < 3; ++i) engine.Frame();
        // Two seconds of consecutive frames, drawn in turn: the glows fade, the bunting waves
        // and the figures move as they do on screen, so caches that live on what stays the
        // same from frame to frame get no more help than they would in play.
        std::vector<RenderList> frames;
        for (int i = 0; i < 120; ++i) {
            engine.Frame();
            frames.push_back(engine.LastFrame());
        }
        std::size_t next = 0;
        for (auto _ : state) {
            backend->Present(frames[next]);
            next = (next + 1) % frames.size();
        }
        state.counters["items"] = static_cast<double>(frames.front().items.size());
    }
}
BENCHMARK(BM_DrawMenuFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kickvale

BENCHMARK_MAIN();
