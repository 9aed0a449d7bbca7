// One headless step of the field match at its busiest: the last knockout layout (six team-mates,
// one of them walking, eighteen opponents, six of them on patrol), the ball always in play (kicked
// up again whenever it rests), its trail, the clock and the HUD; the draw is not part of a step.
// The goal: a median under 0.1 ms.
#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "app/GameSetup.h"
#include "match/FootBallScript.h"
#include "match/GameManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"

namespace kickvale {
namespace {

void BM_MatchStep(benchmark::State& state) {
    HeadlessBackend backend(BenchSetup::DataFolder());
    Engine engine(backend, {KICKVALE_ASSETS_DIR, ""});
    GameSetup::Prepare(engine);
    if (!BenchSetup::OpenKnockoutMatch(engine, state, "Knockout12")) return;
    engine.Frame();
    GameManager* manager = nullptr;
    engine.ForEachActive<GameManager>([&](GameManager& m) { manager = &m; });
    FootBallScript* ball = manager ? manager->football : nullptr;
    if (!ball) {
        state.SkipWithError("no controller or ball on the screen");
        return;
    }
    manager->gameTimerSpeed = 0.0f;  // the match never ends
    manager->numBallsLeft = 1 << 30;
    for (int i = 0; i < 4 * 60; ++i) engine.Frame();

    // Kicked out over the touchline whenever it rests: the ball is always in play and the
    // layout stays (a goal would bring the next one, and a layout shown again stands still).
    for (auto _ : state) {
        if (!ball->isBallInMotion) ball->ShootFootball(0.0f);
        engine.Step();
    }
    state.counters["tweens"] = static_cast<double>(engine.Tweens().RunningCount());
    state.counters["contacts"] = static_cast<double>(engine.Physics().ContactCount());
}
BENCHMARK(BM_MatchStep)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kickvale

BENCHMARK_MAIN();
