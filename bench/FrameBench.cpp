// One engine frame over a busy scene: 300 objects, 150 updating components, 60 running
// tweens and 40 trigger areas drifting through each other, drawn into the render list.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BenchSetup.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/PlatformComponents.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {
namespace {

// Circles its object around its starting point, like a patrolling figure.
class Drifter : public ComponentOf<Drifter> {
public:
    static const ComponentType& StaticType() {
        static const ComponentType type =
            TypeBuilder<Drifter>("Drifter").Field("speed", &Drifter::speed).Build();
        return type;
    }
    float speed = 1.0f;

protected:
    // The circle's centre is wherever the object stands at Start, so it has to be positioned
    // before its first frame.
    void Start() override { home_ = GetTransform().LocalPosition(); }
    void Update() override {
        // The angle grows by speed radians a second: at speed 4.5 a full circle of radius 1.5
        // takes about 1.4 seconds. The phase begins near 0, so the first update moves the object
        // about 1.5 to the right of home_.
        phase_ += speed * GetEngine().DeltaTime();
        GetTransform().SetLocalPosition(
            {home_.x + std::cos(phase_) * 1.5f, home_.y + std::sin(phase_) * 1.5f, 0.0f});
    }

private:
    Vec3 home_;
    float phase_ = 0.0f;
};

// Keeps one tween running per object for good: the callback at the end of a leg starts the next
// with x negated, so the target alternates between 3 and -3. The callback holds engine and object
// by reference, so both must outlive the tween. The height is read anew for each leg and kept.
void PingPong(Engine& engine, SceneObject& object, float x) {
    engine.Tweens().MoveTo(
        object, {x, object.transform.LocalPosition().y, 0.0f}, 1.3f, Ease::InOutSine,
        [&engine, &object, x] { PingPong(engine, object, -x); }, 0.0f, true);
}

void BM_Frame(benchmark::State& state) {
    HeadlessBackend backend(BenchSetup::DataFolder());
    Engine engine(backend, {KICKVALE_ASSETS_DIR, ""});
    RegisterPlatformComponents(engine.Components());
    engine.Components().Register<Drifter>();

    SceneObject* camera = engine.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    const SpriteAsset* ball = engine.Sprites().Find("flags/bra");
    for (int i = 0; i < 300; ++i) {
        SceneObject* o = engine.CreateObject("Object" + std::to_string(i));
        // A grid of 20 columns and 15 rows, one unit apart: object 45 is in column 5, row 2, and
        // stands at (-5, -5).
        o->transform.SetLocalPosition(
            {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 7.0f, 0.0f});
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite(ball);
        sprite->sortingOrder = i % 7;
        // Speeds run from 0.5 to 4.5, so neighbours drift apart and meet again. The first 40
        // objects also carry the trigger circles, whose contacts therefore keep changing.
        if (i < 150) o->AddComponent<Drifter>()->speed = 0.5f + static_cast<float>(i % 5);
        if (i < 40) o->AddComponent<CircleCollider2D>()->radius = 0.6f;
        // Objects 150 to 209 have no Drifter, so a tween and an Update never write the same
        // position.
        if (i >= 150 && i < 210) PingPong(engine, *o, 3.0f);
    }
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);  // warm up, contacts settle

    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    // Both counters are read once after the loop and describe the last frame, not an average.
    state.counters["tweens"] = static_cast<double>(engine.Tweens().RunningCount());
    state.counters["contacts"] = static_cast<double>(engine.Physics().ContactCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kickvale

BENCHMARK_MAIN();
