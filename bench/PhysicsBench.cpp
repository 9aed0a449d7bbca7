// The physics step of a match-like layout: 40 moving trigger areas (figures), the bounds and
// the goal, and one fast ball.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "BenchSetup.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformComponents.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

namespace kickvale {
namespace {

// Plain pointers to objects made through the engine; nothing here deletes them, and they are of
// use only while that engine lives.
struct Layout {
    std::vector<SceneObject*> walkers;
    Body2D* ball = nullptr;
};

// 40 figures on a 7 x 20 pitch, walking little circles; 5 bound boxes and the goal; the ball
// flies at 8 units a second and turns back at the lines.
Layout Build(Engine& engine) {
    Layout layout;
    for (int i = 0; i < 40; ++i) {
        SceneObject* figure = engine.CreateObject("Figure" + std::to_string(i));
        // Six columns 1.2 apart and rows 3.2 apart, filled from the lower left: figure 39 is in
        // column 3, row 6, at (0.6, 10.2).
        figure->transform.SetLocalPosition(
            {-3.0f + static_cast<float>(i % 6) * 1.2f, -9.0f + static_cast<float>(i / 6) * 3.2f,
             0.0f});
        figure->AddComponent<CircleCollider2D>()->radius = 0.32f;
        layout.walkers.push_back(figure);
    }
    // Each pair is a centre and a size: the two sides, the bottom line, then two top pieces that
    // leave x from -1 to 1 open for the goal box, which comes last.
    const Vec2 boxes[6][2] = {{{-3.5f, 0.0f}, {0.2f, 20.0f}}, {{3.5f, 0.0f}, {0.2f, 20.0f}},
                              {{0.0f, -10.1f}, {7.0f, 0.2f}}, {{-2.2f, 10.1f}, {2.4f, 0.2f}},
                              {{2.2f, 10.1f}, {2.4f, 0.2f}},  {{0.0f, 10.2f}, {2.0f, 0.3f}}};
    for (const auto& [at, size] : boxes) {
        SceneObject* bound = engine.CreateObject("Bound");
        bound->transform.SetLocalPosition({at.x, at.y, 0.0f});
        bound->AddComponent<BoxCollider2D>()->size = size;
    }
    SceneObject* ball = engine.CreateObject("Ball");
    ball->AddComponent<CircleCollider2D>()->radius = 0.14f;
    layout.ball = ball->AddComponent<Body2D>();
    layout.ball->isKinematic = true;
    layout.ball->velocity = {4.8f, 6.4f};  // 8 units a second
    return layout;
}

// Moves each figure by a step of 0.03 whose direction turns with time, so the path bends into a
// circle without a stored centre. The turning rate differs by index, from 0.8 to 1.1 radians a
// second, which keeps the figures out of step. The caller must advance time on each call, or the
// figures walk in a straight line.
void Walk(Layout& layout, float time) {
    for (std::size_t i = 0; i < layout.walkers.size(); ++i) {
        const float phase = time * (0.8f + 0.05f * static_cast<float>(i % 7));
        const Vec3 at = layout.walkers[i]->transform.LocalPosition();
        layout.walkers[i]->transform.SetLocalPosition(
            {at.x + std::cos(phase) * 0.03f, at.y + std::sin(phase) * 0.03f, 0.0f});
    }
    const Vec3 ball = layout.ball->Object().transform.Position();
    // The sign is taken from the side the ball is on instead of flipping the velocity. At x = 3.3
    // it becomes -4.8, and stays -4.8 if the ball is still past 3.2 at the next call; a plain flip
    // would send it out again. Only signs change, so the speed remains 8.
    if (std::fabs(ball.x) > 3.2f) layout.ball->velocity.x = -std::copysign(4.8f, ball.x);
    if (std::fabs(ball.y) > 9.8f) layout.ball->velocity.y = -std::copysign(6.4f, ball.y);
}

void BM_TriggerLayoutStep(benchmark::State& state) {
    HeadlessBackend backend(BenchSetup::DataFolder());
    Engine engine(backend, {KICKVALE_ASSETS_DIR, ""});
    RegisterPlatformComponents(engine.Components());
    Layout layout = Build(engine);
    float time = 0.0f;
    // Sixty untimed steps let contacts build up before measuring starts.
    for (int i = 0; i < 60; ++i) {
        Walk(layout, time += Engine::kStepSeconds);
        engine.Physics().Step(Engine::kStepSeconds);
    }
    for (auto _ : state) {
        // The figures move first, so the physics step works on their new positions; the assignment
        // passes on the time already advanced.
        Walk(layout, time += Engine::kStepSeconds);
        engine.Physics().Step(Engine::kStepSeconds);
    }
    state.counters["areas"] = static_cast<double>(engine.Physics().AreaCount());
    state.counters["contacts"] = static_cast<double>(engine.Physics().ContactCount());
}
BENCHMARK(BM_TriggerLayoutStep)->Unit(benchmark::kMicrosecond);

// The same walk alone: what the step costs beyond moving the figures.
void BM_TriggerLayoutWalkOnly(benchmark::State& state) {
    HeadlessBackend backend(BenchSetup::DataFolder());
    Engine engine(backend, {KICKVALE_ASSETS_DIR, ""});
    RegisterPlatformComponents(engine.Components());
    Layout layout = Build(engine);
    float time = 0.0f;
    // Same layout and clock as above but no physics step, so there are no contacts to warm up.
    for (auto _ : state) Walk(layout, time += Engine::kStepSeconds);
}
BENCHMARK(BM_TriggerLayoutWalkOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kickvale

BENCHMARK_MAIN();
