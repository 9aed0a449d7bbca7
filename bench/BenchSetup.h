#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderList.h"
#ifdef KICKVALE_HAS_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace kickvale {

class Engine;

// What the benchmarks set up alike: a quiet log, a data folder, the field match at its busiest,
// and the desktop backend's software renderer offscreen at the reference size.
class BenchSetup {
public:
    // Silences the log and gives the folder the settings store may write to.
    static std::string DataFolder();
    // The field match opening on the named knockout layout, on a game prepared in engine;
    // false (the benchmark skipped) when it cannot be loaded.
    static bool OpenKnockoutMatch(Engine& engine, benchmark::State& state, const char* layout);
#ifdef KICKVALE_HAS_SDL
    // Null (the benchmark skipped) without offscreen video.
    static std::unique_ptr<SdlBackend> Offscreen(benchmark::State& state);
    // Each iteration presents the next of frames, over and over: consecutive frames as they
    // are drawn in play, so caches get no more help than they would on screen.
    static void DrawInTurn(benchmark::State& state, SdlBackend& backend,
                           const std::vector<RenderList>& frames);
#endif
};

}  // namespace kickvale
