// Drawing the menu's frames with the desktop backend's software renderer at 720 x 1280,
// offscreen. The goal: under 4 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchSetup.h"
#include "app/GameSetup.h"
#include "platform/core/Engine.h"

namespace kickvale {
namespace {

void BM_DrawMenuFrame(benchmark::State& state) {
    std::unique_ptr<SdlBackend> backend = BenchSetup::Offscreen(state);
    if (!backend) return;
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
        BenchSetup::DrawInTurn(state, *backend, frames);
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
