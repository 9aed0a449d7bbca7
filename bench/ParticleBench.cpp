// Sprite particles: ten emitters keeping about fifty particles each alive over the podium screen.
// One headless engine step (goal: under 0.05 ms), and the frames drawn by the desktop backend's
// software renderer offscreen at 720 x 1280 (goal: within 1.5 times the same screen without
// particles). Each figure has its floor beside it: the podium screen without the particles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchSetup.h"
#include "app/GameSetup.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderList.h"
#include "platform/scene/SceneLoader.h"
#include "presentation/Particle2D.h"
#include "presentation/ParticleEmitter2D.h"

namespace kickvale {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class Particles { None, Bench, Podium };

// The podium screen with its own emitters switched off, and with Bench the ten emitters of
// bench/scenes/ParticleBench.json over it (Podium: its own fireworks and confetti instead), run
// for two seconds: every pool is full and the particles die and return in turn.
bool Open(Engine& engine, Particles particles, benchmark::State& state) {
    GameSetup::Prepare(engine);
    if (!engine.LoadScreenNow("WinnersScreen")) {
        state.SkipWithError("the podium screen could not be loaded");
        return false;
    }
    if (particles != Particles::Podium) {
        engine.ForEachActive<ParticleEmitter2D>([](ParticleEmitter2D& e) { e.SetEnabled(false); });
    }
    if (particles == Particles::Bench) {
        SceneLoader loader(engine.Sources());
        std::unique_ptr<SceneObject> extra =
            loader.LoadFile(std::string(KICKVALE_BENCH_SCENES) + "/ParticleBench.json");
        if (!extra) {
            state.SkipWithError("bench/scenes/ParticleBench.json could not be loaded");
            return false;
        }
        while (extra->ChildCount() > 0) {
            engine.SceneRoot().AddChild(extra->DetachChild(extra->Child(0)));
        }
    }
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
    return true;
}

EngineConfig Config() {
    EngineConfig config{KICKVALE_ASSETS_DIR, ""};
    config.seed = 5;
    return config;
}

void Step(benchmark::State& state, Particles particles) {
    HeadlessBackend backend(BenchSetup::DataFolder());
    Engine engine(backend, Config());
    if (!Open(engine, particles, state)) return;
    // The game's step alone: a headless run draws too, building the render list (below).
    for (auto _ : state) engine.Step(kFrame);
    int live = 0;
    engine.ForEachActive<Particle2D>([&live](Particle2D& p) { live += p.IsAlive() ? 1 : 0; });
    state.counters["particles"] = live;
}

void BM_StepWithParticles(benchmark::State& state) {
    Step(state, Particles::Bench);
}
void BM_StepWithoutParticles(benchmark::State& state) {
    Step(state, Particles::None);
}
// The part of a step that builds the render list, alone.
void BM_RenderListWithParticles(benchmark::State& state) {
    HeadlessBackend backend(BenchSetup::DataFolder());
    Engine engine(backend, Config());
    if (!Open(engine, Particles::Bench, state)) return;
    RenderList list;
    for (auto _ : state) list.Build(engine.Drawables());
    state.counters["items"] = static_cast<double>(list.items.size());
}

BENCHMARK(BM_StepWithParticles)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_StepWithoutParticles)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_RenderListWithParticles)->Unit(benchmark::kMicrosecond)->Repetitions(7);

#ifdef KICKVALE_HAS_SDL
void Draw(benchmark::State& state, Particles particles) {
    std::unique_ptr<SdlBackend> backend = BenchSetup::Offscreen(state);
    if (!backend) return;
    {
        Engine engine(*backend, Config());
        if (!Open(engine, particles, state)) return;
        // Ten seconds of consecutive frames, drawn in turn, so the particles move, spin and fade
        // as they do on screen, and for longer than the renderer keeps a turned or tinted copy.
        std::vector<RenderList> frames;
        for (int i = 0; i < 600; ++i) {
            engine.Frame(kFrame);
            frames.push_back(engine.LastFrame());
        }
        BenchSetup::DrawInTurn(state, *backend, frames);
    }
}

void BM_DrawWithParticles(benchmark::State& state) {
    Draw(state, Particles::Bench);
}
void BM_DrawWithoutParticles(benchmark::State& state) {
    Draw(state, Particles::None);
}
// The podium as the player sees it, with its own fireworks, confetti rain and opening burst.
void BM_DrawPodiumCelebration(benchmark::State& state) {
    Draw(state, Particles::Podium);
}
BENCHMARK(BM_DrawWithParticles)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7);
BENCHMARK(BM_DrawWithoutParticles)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7);
BENCHMARK(BM_DrawPodiumCelebration)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(7);
#endif

}  // namespace
}  // namespace kickvale

BENCHMARK_MAIN();
