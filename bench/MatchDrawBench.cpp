// A frame of the field match drawn by the desktop backend's software renderer at 720 x 1280,
// offscreen, with the camera moving after the ball, beside a floor drawn in the same run: a
// clear, one full-screen picture and the present. The goal: the match at most 4 times the floor.
#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "BenchSetup.h"
#include "app/GameSetup.h"
#include "match/FootBallScript.h"
#include "match/GameManager.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace kickvale {
namespace {

// Two seconds of play recorded while the ball flies up the pitch and the camera follows it;
// cameraRise is how far the camera went up meanwhile.
std::vector<RenderList> RecordMatch(Engine& engine, benchmark::State& state, float& cameraRise) {
    std::vector<RenderList> frames;
    // a still wall across the middle
    if (!BenchSetup::OpenKnockoutMatch(engine, state, "Knockout05")) return frames;
    for (int i = 0; i < 4 * 60; ++i) engine.Frame();
    GameManager* manager = nullptr;
    engine.ForEachActive<GameManager>([&](GameManager& m) { manager = &m; });
    if (!manager || !manager->football) return frames;
    // A shot through a gap of the wall flies past the opponents and carries the camera up.
    manager->football->ShootFootball(std::numbers::pi_v<float> * 0.594f);
    const float from = engine.MainCamera()->GetTransform().Position().y;
    for (int i = 0; i < 120; ++i) {
        engine.Frame();
        frames.push_back(engine.LastFrame());
    }
    cameraRise = engine.MainCamera()->GetTransform().Position().y - from;
    return frames;
}

void BM_DrawMatchFrame(benchmark::State& state) {
    std::unique_ptr<SdlBackend> backend = BenchSetup::Offscreen(state);
    if (!backend) return;
    Engine engine(*backend, {KICKVALE_ASSETS_DIR, ""});
    GameSetup::Prepare(engine);
    float cameraRise = 0.0f;
    const std::vector<RenderList> frames = RecordMatch(engine, state, cameraRise);
    if (frames.empty()) {
        if (!state.error_occurred()) state.SkipWithError("the match could not be played");
        return;
    }
    const SdlSpriteCache& sprites = backend->Drawing().Sprites();
    const int before = sprites.Rasterised();
    const std::uint64_t turnedBefore = sprites.TurnedMade();
    BenchSetup::DrawInTurn(state, *backend, frames);
    state.counters["camera_rise"] = cameraRise;
    // Rasters and turned copies made while the frames were drawn in turn: none once they all
    // fit the budget.
    state.counters["rasterised"] = sprites.Rasterised() - before;
    state.counters["turned_made"] = static_cast<double>(sprites.TurnedMade() - turnedBefore);
    state.counters["held_MiB"] = static_cast<double>(sprites.HeldBytes()) / (1 << 20);
}

void BM_DrawFloor(benchmark::State& state) {
    std::unique_ptr<SdlBackend> backend = BenchSetup::Offscreen(state);
    if (!backend) return;
    Engine engine(*backend, {KICKVALE_ASSETS_DIR, ""});
    GameSetup::Prepare(engine);
    RenderList floor;
    floor.clearColor = {0.1f, 0.2f, 0.1f, 1.0f};
    DrawItem picture;
    picture.kind = DrawItem::Kind::Sprite;
    picture.sprite = Sprite(engine.Sprites().Find("menu/sky"));
    picture.center = {360, 640};
    picture.size = {720, 1280};
    floor.items.push_back(picture);
    for (auto _ : state) backend->Present(floor);
}

BENCHMARK(BM_DrawFloor)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawMatchFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kickvale

BENCHMARK_MAIN();
