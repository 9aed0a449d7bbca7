/*
 * Checks that the simulation reaches the same state, bit for bit, whatever rate the display draws
 * at. A scene with tweens, physics, triggers, timers and a screen change runs once with one draw
 * per step, then at 30, 60 and 120 Hz with a pacer deciding how many steps each display frame
 * owes. The state after step 600 is written out as text and compared as one string. The scene uses
 * two components defined here, which have to be registered with an engine before the scene is
 * loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/DisplaySteps.h"
#include "platform/physics/Body2D.h"
#include "platform/scene/TypeBuilder.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

// Counts what happens to it, so the state of a run shows more than where things stand.
class Tally : public ComponentOf<Tally> {
public:
    // The function-local static builds the type once, so the engines of all runs in the test share
    // it.
    static const ComponentType& StaticType() {
        static const ComponentType type = TypeBuilder<Tally>("Tally").Build();
        return type;
    }
    int enters = 0;
    int exits = 0;
    int ticks = 0;
    double clock = 0.0;  // game time as Update adds it up

protected:
    void Start() override { Tick(); }
    // A floating-point sum depends on the size of each addend, so a step of a different length
    // would show up in the last bits.
    void Update() override { clock += GetEngine().DeltaTime(); }
    void OnTriggerEnter(Collider2D&) override { ++enters; }
    void OnTriggerExit(Collider2D&) override { ++exits; }

private:
    // Each call books the next one 0.35 s later, so ticks holds the call from Start plus the
    // timers that have fired since.
    void Tick() {
        ++ticks;
        StartTask(0.35f, [this] { Tick(); });
    }
};

// A walker patrolling on a looping tween, a bouncing ball, a box moved back and forth, a colour
// fade, and after four seconds a second screen with the same things moved.
constexpr const char* kPace = R"J({"format": 1, "objects": [
    {"name": "Walker", "position": [-2, 0], "components": [
        {"type": "Tally"}, {"type": "CircleCollider2D", "radius": 0.32},
        {"type": "TweenAnimation", "kind": "move", "from": [-2, 0], "to": [2, 0.3], "time": 1.7,
         "loop": "pingPong", "ease": "easeInOutSine", "playOnStart": true},
        {"type": "SpriteRenderer", "sprite": "flags/bra"}]},
    {"name": "Ball", "position": [-1.5, 1], "components": [
        {"type": "Tally"}, {"type": "CircleCollider2D", "radius": 0.14},
        {"type": "Body2D", "velocity": [0.4, 0], "hasFloor": true, "floorY": -0.2,
         "bounciness": 0.8, "linearDrag": 0.1}]},
    {"name": "Gate", "position": [0.5, 0], "components": [
        {"type": "Tally"}, {"type": "BoxCollider2D", "size": [0.1, 2]},
        {"type": "TweenAnimation", "kind": "move", "from": [0.5, 0], "to": [-0.5, 0], "time": 0.9,
         "loop": "loop", "playOnStart": true},
        {"type": "TweenAnimation", "kind": "alpha", "from": [1, 0], "to": [0.2, 0], "time": 2.3,
         "loop": "pingPong", "playOnStart": true},
        {"type": "SpriteRenderer", "sprite": "flags/bra"}]},
    {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Next", "components": [{"type": "DelayedCall", "delay": 4,
        "action": "Next#ScreenLoader.Load(\"Pace2\")"}, {"type": "ScreenLoader"}]}
]})J";

// Loads a screen by name, for the scene above.
class ScreenLoader : public ComponentOf<ScreenLoader> {
public:
    // Op makes Load reachable by name from scene data, which is how the DelayedCall in kPace calls
    // it.
    static const ComponentType& StaticType() {
        static const ComponentType type =
            TypeBuilder<ScreenLoader>("ScreenLoader").Op("Load", &ScreenLoader::Load).Build();
        return type;
    }
    void Load(std::string screen) { GetEngine().LoadScreen(screen); }
};

// %a prints the exact binary value, so doubles that differ in the last bit give different text,
// where a short decimal would hide the drift.
std::string Hex(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

// Everything a run could get wrong, to the last bit.
std::string State(Engine& engine) {
    std::string state = engine.ActiveScreen() + " steps " + std::to_string(engine.StepCount()) +
                        " time " + Hex(engine.Time()) + " contacts " +
                        std::to_string(engine.Physics().ContactCount());
    // Objects are written in the order the root holds them, so a changed order also counts as a
    // difference.
    for (const auto& object : engine.SceneRoot().Children()) {
        const Vec3 p = object->transform.Position();
        state += "\n" + object->name + " " + Hex(p.x) + " " + Hex(p.y);
        if (const Tally* tally = object->GetComponent<Tally>()) {
            state += " enters " + std::to_string(tally->enters) + " exits " +
                     std::to_string(tally->exits) + " ticks " + std::to_string(tally->ticks) +
                     " clock " + Hex(tally->clock);
        }
        if (const Body2D* body = object->GetComponent<Body2D>()) {
            state += " v " + Hex(body->velocity.x) + " " + Hex(body->velocity.y);
        }
    }
    return state;
}

class PacedRun {
public:
    PacedRun() {
        t.engine().Components().Register<Tally>();
        t.engine().Components().Register<ScreenLoader>();
        t.WriteScene("Pace", kPace);
        std::string second = kPace;
        // The counts 9 and 10 are the lengths of the searched strings and have to change with
        // them. If kPace is reworded so that a search finds nothing, replace throws
        // std::out_of_range. The delay of 99 seconds lies beyond the ten seconds run, so the
        // second screen stays.
        second.replace(second.find("[-1.5, 1]"), 9, "[1, 2.5]");
        second.replace(second.find("\"delay\": 4"), 10, "\"delay\": 99");
        t.WriteScene("Pace2", second);
        EXPECT_TRUE(t.engine().LoadScreenNow("Pace")) << *Log::LineAt(Log::LineCount() - 1);
    }
    testing::TestEngine t;
};

TEST(StepTest, TheGameRunsAtTheSameSpeedWhateverTheDisplayRate) {
    PacedRun steps;
    for (int i = 0; i < 600; ++i) {
        steps.t.engine().Step();
        steps.t.engine().Draw();
    }
    const std::string expected = State(steps.t.engine());
    // Confirms that the load after four seconds has happened, so the compared state really covers
    // a screen change.
    ASSERT_EQ(steps.t.engine().ActiveScreen(), "Pace2");
    ASSERT_EQ(steps.t.engine().StepCount(), 600u);

    // Ten seconds of wall time in display frames, as the desktop loop runs them; the state is
    // taken at the 600th step.
    for (int hz : {30, 60, 120}) {
        SCOPED_TRACE(::testing::Message() << hz << " Hz");
        PacedRun display;
        Engine& engine = display.t.engine();
        DisplaySteps pacer(1.0 / Engine::kStepsPerSecond);
        // Frames 0 to 10 * hz span ten full seconds: at 30 Hz that is 301 frames, the last one at
        // 1010.0.
        const int frames = 10 * hz + 1;
        std::string at600;
        for (int frame = 0; frame < frames; ++frame) {
            // The clock starts at 1000, not at zero, so the pacer cannot rely on time beginning at
            // nought. At 30 Hz a frame owes about two steps, while at 120 Hz about every other
            // frame owes none and is still drawn.
            const int due = pacer.StepsAt(1000.0 + static_cast<double>(frame) / hz);
            for (int i = 0; i < due; ++i) {
                engine.Step();
                // Checked inside the loop because a frame can run several steps, and step 600 need
                // not be the last of its frame.
                if (engine.StepCount() == 600) at600 = State(engine);
            }
            engine.Draw();
        }
        EXPECT_EQ(display.t.backend().FramesPresented(), static_cast<std::size_t>(frames));
        // Ten seconds hold 600 steps, plus one if the first frame already runs a step; the
        // tolerance admits 600 to 602.
        EXPECT_NEAR(static_cast<double>(engine.StepCount()), 601.0, 1.0) << "the game's speed";
        EXPECT_EQ(at600, expected);
    }
}

}  // namespace
}  // namespace kickvale
