/*
 * Tests the easing curves, the tween system and the animations placed in scenes. Time is advanced
 * by whole frames, sixty to the second, so the frame on which a tween ends can be stated exactly.
 * Tweens move, scale, recolour or feed values to an object, land exactly on the target in their
 * last frame and then run their callback. The tests also stop tweens, destroy their targets and
 * start new ones in the middle of an update. Scene animations are loaded from JSON and then played
 * and rewound through the same system.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Ease.h"
#include "platform/animation/TweenAnimation.h"
#include "platform/animation/TweenSystem.h"
#include "platform/core/Component.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

constexpr float kEps = 1e-4f;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndBackOvershoots) {
    const std::vector<Ease> all = {
        Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
        Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
        Ease::InBack,   Ease::OutBack,    Ease::InOutBack, Ease::OutBounce, Ease::OutElastic};
    for (Ease ease : all) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(ApplyEase(ease, 0.0f), 0.0f, kEps);
        EXPECT_NEAR(ApplyEase(ease, 1.0f), 1.0f, kEps);
    }
    // InQuad is 0.5 squared and OutQuad is 1 - 0.25. InOutCubic at a quarter is 4 * 0.25^3 =
    // 0.0625. InBack mirrors OutBack, so at the midpoint it gives 1 - 1.0876975 and dips below
    // zero.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        // 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2: above 1 before the end, most near t = 0.58.
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.8f, 1.0464f},
        {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, kEps);
    }
}

// Starts a one-second move and a one-second delayed task in its first Update, and records the
// frame on which each ends.
class Starter : public ComponentOf<Starter> {
public:
    static const ComponentType& StaticType() {
        // A function-local static, so the type is built once, on first use, and every later call
        // returns the same object.
        static const ComponentType type = TypeBuilder<Starter>("Starter").Build();
        return type;
    }
    // Step numbers; 0 means not ended yet.
    std::uint64_t tweenDone = 0;
    std::uint64_t taskDone = 0;

protected:
    void Update() override {
        // Update runs every frame, and without this guard each one would start another move and
        // another task.
        if (started_) return;
        started_ = true;
        Engine& engine = GetEngine();
        engine.Tweens().MoveTo(Object(), {6.0f, 0.0f, 0.0f}, 1.0f, Ease::Linear,
                               [this, &engine] { tweenDone = engine.StepCount(); });
        StartTask(1.0f, [this, &engine] { taskDone = engine.StepCount(); });
    }

private:
    bool started_ = false;
};

class TweenTest : public ::testing::Test {
protected:
    // Runs before each test, so Starter is registered before a test adds it to an object.
    void SetUp() override { t.engine().Components().Register<Starter>(); }
    TweenSystem& tweens() { return t.engine().Tweens(); }
    SceneObject* Make(const std::string& name) { return t.engine().CreateObject(name); }

    testing::TestEngine t;
};

TEST_F(TweenTest, MoveReachesTargetOnTheLastFrameAndCallsBackOnce) {
    SceneObject* ball = Make("Ball");
    ball->transform.SetLocalPosition({0.0f, 2.0f, 0.0f});
    int calls = 0;
    tweens().MoveTo(*ball, {6.0f, 2.0f, 0.0f}, 1.0f, Ease::Linear, [&] {
        ++calls;
        // The callback must find the object already at its target, so that code in it can build on
        // the final position.
        EXPECT_FLOAT_EQ(ball->transform.Position().x, 6.0f);  // final value first
    });
    t.Frames(30);
    // 30 of 60 frames on a linear ease: half of 6.
    EXPECT_NEAR(ball->transform.Position().x, 3.0f, kEps);
    t.Frames(29);
    EXPECT_LT(ball->transform.Position().x, 6.0f);
    EXPECT_EQ(calls, 0);
    t.Frames(1);
    // An exact comparison on purpose: the last frame sets the target itself and leaves no rounding
    // error from the interpolation.
    EXPECT_EQ(ball->transform.Position().x, 6.0f);
    EXPECT_EQ(ball->transform.Position().y, 2.0f);
    EXPECT_EQ(calls, 1);
    t.Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens().RunningCount(), 0u);
}

TEST_F(TweenTest, MoveStartsFromTheParentRelativeOrWorldPositionItFindsWhenItRuns) {
    SceneObject* parent = Make("Parent");
    parent->transform.SetLocalPosition({10.0f, 0.0f, 0.0f});
    SceneObject* world = t.engine().CreateObject("World", parent);
    SceneObject* local = t.engine().CreateObject("Local", parent);
    // The target is in world space by default. With the parent at x = 10, world 12 is local 2.
    tweens().MoveTo(*world, {12.0f, 0.0f, 0.0f}, 0.5f);
    // The last argument makes the target relative to the parent, so local 2 ends at world 12.
    tweens().MoveTo(*local, {2.0f, 0.0f, 0.0f}, 0.5f, Ease::Linear, {}, 0.0f, true);
    t.Frames(30);
    EXPECT_NEAR(world->transform.LocalPosition().x, 2.0f, kEps);
    EXPECT_NEAR(local->transform.Position().x, 12.0f, kEps);
}

TEST_F(TweenTest, TweenStartedDuringAFrameEndsWithADelayedTaskOfTheSameLength) {
    SceneObject* figure = Make("Figure");
    auto* starter = figure->AddComponent<Starter>();
    t.Frames(100);
    // Two ends that never came would both be 0 and pass the comparison below, so one is checked
    // first.
    EXPECT_NE(starter->tweenDone, 0u);
    EXPECT_EQ(starter->tweenDone, starter->taskDone);
    EXPECT_EQ(figure->transform.LocalPosition().x, 6.0f);
}

TEST_F(TweenTest, ScaleAxisOvershootsWithOutBackAndLandsOnTarget) {
    SceneObject* panel = Make("Panel");
    panel->transform.SetLocalScale({0.0f, 1.0f, 1.0f});
    // Axis 0 is x. 0.35 s is 21 frames, so the tween must still run after frame 20 and be gone
    // after frame 21.
    tweens().ScaleAxisTo(*panel, 0, 1.0f, 0.35f, Ease::OutBack);
    float peak = 0.0f;
    for (int frame = 1; frame <= 21; ++frame) {
        t.Frames(1);
        peak = std::max(peak, panel->transform.LocalScale().x);
        if (frame < 21) {
            EXPECT_TRUE(tweens().IsRunning(*panel)) << frame;
        }
    }
    // OutBack peaks at about 1.1. The lower bound leaves room for frames that fall to either side
    // of the peak.
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(panel->transform.LocalScale().x, 1.0f);
    EXPECT_EQ(panel->transform.LocalScale().y, 1.0f);
    EXPECT_FALSE(tweens().IsRunning(*panel));
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenWhenTheTweenBeginsRunning) {
    SceneObject* ball = Make("Ball");
    // The final argument is the delay: 30 frames of waiting, then 30 of movement.
    tweens().MoveTo(*ball, {4.0f, 0.0f, 0.0f}, 0.5f, Ease::Linear, {}, 0.5f);
    t.Frames(15);
    EXPECT_EQ(ball->transform.LocalPosition().x, 0.0f);
    // Had the start been taken when MoveTo was called, the tween would run from 0 and stand at 2
    // instead of 3 at its halfway point.
    ball->transform.SetLocalPosition(
        {2.0f, 0.0f, 0.0f});  // moved by something else during the delay
    t.Frames(30);
    EXPECT_NEAR(ball->transform.LocalPosition().x, 3.0f, kEps);  // half-way from 2 to 4
    // Frame 59, one short of the end.
    t.Frames(14);
    EXPECT_LT(ball->transform.LocalPosition().x, 4.0f);
    t.Frames(1);
    EXPECT_EQ(ball->transform.LocalPosition().x, 4.0f);
}

TEST_F(TweenTest, ZeroDurationAppliesTheEndOnTheNextUpdate) {
    SceneObject* ball = Make("Ball");
    int calls = 0;
    tweens().ScaleAxisTo(*ball, 1, 3.0f, 0.0f, Ease::Linear, [&] { ++calls; });
    // The call itself changes nothing, even with no duration; the value and the callback both come
    // with the next frame.
    EXPECT_EQ(ball->transform.LocalScale().y, 1.0f);
    t.Frames(1);
    EXPECT_EQ(ball->transform.LocalScale().y, 3.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CallbackChainsTheNextLegFromWhereTheFirstEnded) {
    SceneObject* runner = Make("Runner");
    std::vector<std::uint64_t> ends;
    Engine& engine = t.engine();
    // Starts a tween while the system is still going through its update, so the list of running
    // tweens must cope with being added to at this point.
    tweens().MoveTo(*runner, {1.0f, 0.0f, 0.0f}, 0.5f, Ease::Linear, [&] {
        ends.push_back(engine.StepCount());
        tweens().MoveTo(*runner, {1.0f, 1.0f, 0.0f}, 0.5f, Ease::Linear,
                        [&] { ends.push_back(engine.StepCount()); });
        EXPECT_EQ(tweens().RunningCount(), 1u);  // the finished leg no longer counts
    });
    t.Frames(30);
    EXPECT_EQ(ends, (std::vector<std::uint64_t>{30}));
    EXPECT_EQ(runner->transform.LocalPosition().y, 0.0f);  // the new leg joins after this Update
    // The new leg takes its first step on frame 31, so after frame 45 it is half done. It ends on
    // frame 60: chaining two legs of 30 frames loses none in between.
    t.Frames(15);
    EXPECT_NEAR(runner->transform.LocalPosition().x, 1.0f, kEps);
    EXPECT_NEAR(runner->transform.LocalPosition().y, 0.5f, kEps);
    t.Frames(15);
    EXPECT_EQ(ends, (std::vector<std::uint64_t>{30, 60}));
    EXPECT_EQ(runner->transform.LocalPosition().y, 1.0f);
}

TEST_F(TweenTest, StopEndsOneObjectsTweensWithoutCallbacks) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    int calls = 0;
    tweens().MoveTo(*a, {1.0f, 0.0f, 0.0f}, 0.5f, Ease::Linear, [&] { ++calls; });
    tweens().ScaleAxisTo(*a, 0, 2.0f, 0.5f, Ease::Linear, [&] { ++calls; });
    tweens().MoveTo(*b, {1.0f, 0.0f, 0.0f}, 0.5f, Ease::Linear, [&] { ++calls; });
    t.Frames(10);
    const Vec3 stoppedAt = a->transform.LocalPosition();
    // Ends both of a's tweens, the move and the scale, and leaves b's alone.
    tweens().Stop(*a);
    EXPECT_FALSE(tweens().IsRunning(*a));
    EXPECT_TRUE(tweens().IsRunning(*b));
    t.Frames(40);
    EXPECT_EQ(a->transform.LocalPosition(), stoppedAt);
    EXPECT_EQ(b->transform.LocalPosition().x, 1.0f);
    // The one call is from b, which ran to its end.
    EXPECT_EQ(calls, 1);

    // Stopped by its own value step on the last frame: still no callback.
    tweens().ValueTo(
        *b, 0.0f, 1.0f, 0.25f, Ease::Linear,
        [&](float v) {
            // The exact comparison works because the last step passes the end value itself. The
            // stop then comes between that step and the callback, which must no longer run.
            if (v == 1.0f) tweens().Stop(*b);
        },
        [&] { ++calls; });
    t.Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, StopAllFromACallbackStopsTheRestOfThatUpdateAndWhatItStarted) {
    SceneObject* first = Make("First");
    SceneObject* later = Make("Later");
    int calls = 0;
    // First was started before Later and is updated before it, so on frame 15 this callback runs
    // while Later is still waiting for its step.
    tweens().MoveTo(*first, {1.0f, 0.0f, 0.0f}, 0.25f, Ease::Linear, [&] {
        ++calls;
        tweens().MoveTo(*first, {5.0f, 0.0f, 0.0f}, 0.25f);  // started, then stopped below
        tweens().StopAll();
    });
    tweens().MoveTo(*later, {1.0f, 0.0f, 0.0f}, 1.0f, Ease::Linear, [&] { ++calls; });
    // One frame before First ends, to record where Later stood. It must not take its step on frame
    // 15 either.
    t.Frames(14);
    const float laterBefore = later->transform.LocalPosition().x;
    t.Frames(1);  // first ends here and stops everything
    EXPECT_EQ(later->transform.LocalPosition().x, laterBefore);
    EXPECT_EQ(tweens().RunningCount(), 0u);
    // Long enough for both stopped tweens to have finished, had either survived.
    t.Frames(60);
    EXPECT_EQ(first->transform.LocalPosition().x, 1.0f);
    EXPECT_EQ(later->transform.LocalPosition().x, laterBefore);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    SceneObject* doomed = Make("Doomed");
    SceneObject* child = t.engine().CreateObject("Child", doomed);
    int calls = 0;
    tweens().MoveTo(*doomed, {1.0f, 0.0f, 0.0f}, 0.5f, Ease::Linear, [&] { ++calls; });
    tweens().ScaleAxisTo(*child, 0, 2.0f, 0.5f, Ease::Linear, [&] { ++calls; });
    t.Frames(10);
    // Destroying the parent takes the child along, so the tweens of both must end, and neither
    // callback may run.
    t.engine().Destroy(doomed);
    t.Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens().RunningCount(), 0u);

    // An object freed outside the engine's queue: the handle expires, nothing is touched.
    auto loose = std::make_unique<SceneObject>("Loose");
    int values = 0;
    tweens().ValueTo(
        *loose, 0.0f, 1.0f, 0.5f, Ease::Linear, [&](float) { ++values; }, [&] { ++calls; });
    // One step while the object lives shows that the tween was really running before the reset.
    t.Frames(1);
    EXPECT_EQ(values, 1);
    loose.reset();
    t.Frames(60);
    EXPECT_EQ(values, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens().RunningCount(), 0u);
}

TEST_F(TweenTest, ColorThroughFollowsTheGradientKeysLinearly) {
    SceneObject* sprite = Make("Sprite");
    auto* renderer = sprite->AddComponent<SpriteRenderer>();
    SceneObject* ui = Make("Ui");
    auto* image = ui->AddComponent<Image>();
    Gradient gradient;
    gradient.keys = {{0.0f, {1, 0, 0, 1}}, {0.25f, {0, 1, 0, 1}}, {1.0f, {0, 0, 1, 0}}};
    // The same gradient drives the SpriteRenderer on one object and the Image on the other. The
    // second takes twice as long, so one frame count samples two places on the gradient.
    tweens().ColorThrough(*sprite, gradient, 1.0f);
    tweens().ColorThrough(*ui, gradient, 2.0f);
    // The sprite is at 0.25, exactly on the green key. The image is at 0.125, midway between red
    // and green.
    t.Frames(15);
    EXPECT_NEAR(renderer->color.g, 1.0f, kEps);
    EXPECT_NEAR(image->color.r, 0.5f, kEps);
    EXPECT_NEAR(image->color.g, 0.5f, kEps);
    // Frame 45 puts the sprite at 0.75, which is (0.75 - 0.25) / (1 - 0.25) = 2/3 of the way from
    // green to blue.
    t.Frames(30);
    EXPECT_NEAR(renderer->color.b, 2.0f / 3.0f, kEps);
    t.Frames(15);
    EXPECT_EQ(renderer->color, (Color{0, 0, 1, 0}));
    t.Frames(60);
    EXPECT_EQ(image->color, (Color{0, 0, 1, 0}));
}

// Scene-placed animations.

class TweenAnimationTest : public TweenTest {
protected:
    // Wraps the given component list in a scene with one object at x = 5 and loads it at once. The
    // position differs from the animations' start values, so a rewind can be told from no change.
    SceneObject* LoadButton(const std::string& animations) {
        t.WriteScene("Menu", R"({"format": 1, "objects": [
            {"name": "Rate", "position": [5, 0], "components": [)" +
                                 animations + "]}]}");
        EXPECT_TRUE(t.engine().LoadScreenNow("Menu"));
        return t.engine().Find("Rate");
    }
};

TEST_F(TweenAnimationTest, PingPongYoyoRepeatsUntilRewound) {
    SceneObject* rate = LoadButton(R"(
        {"type": "TweenAnimation", "id": "yoyo", "kind": "scale", "from": [1, 1, 1],
         "to": [1.2, 1.2, 1], "time": 0.5, "loop": "pingPong", "ease": "linear"},
        {"type": "TweenAnimation", "id": "other", "kind": "move", "from": [0, 0], "to": [9, 9]})");
    tweens().PlayAnimations(*rate, "yoyo");
    // Frames are counted from the step before. One way takes 30 frames, so a full cycle is 60. The
    // last step reaches frame 225, which is 45 into a cycle and so halfway back, at 1.1.
    const struct {
        int frames;
        float scale;
    } expected[] = {{15, 1.1f}, {15, 1.2f}, {15, 1.1f}, {15, 1.0f}, {15, 1.1f}, {150, 1.1f}};
    for (const auto& step : expected) {
        t.Frames(step.frames);
        EXPECT_NEAR(rate->transform.LocalScale().x, step.scale, kEps) << t.engine().StepCount();
    }
    EXPECT_EQ(rate->transform.LocalScale().z, 1.0f);
    EXPECT_EQ(rate->transform.LocalPosition().x, 5.0f);  // the other id did not play
    EXPECT_EQ(tweens().RunningCount(), 1u);

    // No id is given, so this covers all animations on the object, even the move that was never
    // played, and it also stops the one running.
    tweens().RewindAnimations(*rate);
    EXPECT_EQ(rate->transform.LocalScale().x, 1.0f);
    EXPECT_EQ(rate->transform.LocalPosition().x, 0.0f);  // every animation goes to its start
    t.Frames(30);
    EXPECT_EQ(rate->transform.LocalScale().x, 1.0f);
    EXPECT_EQ(tweens().RunningCount(), 0u);
}

TEST_F(TweenAnimationTest, RewindThenPlayWaitsTheDelayAgain) {
    SceneObject* rate = LoadButton(R"(
        {"type": "TweenAnimation", "id": "yoyo", "kind": "rotate", "from": [0, 0, 0],
         "to": [0, 0, 90], "time": 0.5, "delay": 0.5})");
    tweens().PlayAnimations(*rate, "yoyo");
    // 30 frames of delay and 15 of the 30 frames of turning: half of 90 degrees.
    t.Frames(45);
    EXPECT_NEAR(rate->transform.LocalRotation(), 45.0f, kEps);
    tweens().RewindAnimations(*rate);
    EXPECT_EQ(rate->transform.LocalRotation(), 0.0f);
    tweens().PlayAnimations(*rate, "yoyo");
    // This uses up just the delay again. Had the rewind kept the time already waited, the turn
    // would be under way by now.
    t.Frames(30);
    EXPECT_NEAR(rate->transform.LocalRotation(), 0.0f, 1e-3f);
    t.Frames(30);
    EXPECT_EQ(rate->transform.LocalRotation(), 90.0f);
}

TEST_F(TweenAnimationTest, PlayOnStartLoopPunchAndAlpha) {
    SceneObject* rate = LoadButton(R"(
        {"type": "SpriteRenderer"},
        {"type": "TweenAnimation", "id": "fade", "kind": "alpha", "from": [1, 0], "to": [0, 0],
         "time": 1, "loop": "loop", "playOnStart": true},
        {"type": "TweenAnimation", "id": "punch", "kind": "punchScale", "from": [1, 1, 1],
         "to": [0.6, 0.6, 0], "time": 0.6})");
    auto* sprite = rate->GetComponent<SpriteRenderer>();
    // The punch is started before the first frame and takes a step on it. The fade starts by
    // itself during frame 1 and steps from frame 2 on, so it runs one frame behind.
    tweens().PlayAnimations(*rate, "punch");
    t.Frames(6);  // a sixth of the punch: fully out
    // For a punch, "to" is an amount added to the scale and not a target: 1 + 0.6 = 1.6.
    EXPECT_NEAR(rate->transform.LocalScale().x, 1.6f, kEps);
    const float fadeAfterFiveFrames = 1.0f - 5.0f / 60.0f;  // the fade started on frame 1
    EXPECT_NEAR(sprite->color.a, fadeAfterFiveFrames, kEps);
    t.Frames(12);  // half-way: half the punch, inwards
    // The swing back is half as strong: 1 - 0.6 * 0.5 = 0.7.
    EXPECT_NEAR(rate->transform.LocalScale().x, 0.7f, kEps);
    t.Frames(18);
    EXPECT_EQ(rate->transform.LocalScale().x, 1.0f);
    // Frame 66 in all, five frames into the second pass, so the alpha matches the one seen on
    // frame 6.
    t.Frames(30);  // the fade began its second pass on frame 61
    EXPECT_NEAR(sprite->color.a, fadeAfterFiveFrames, kEps);
}

TEST_F(TweenAnimationTest, BadNamesAreSceneErrors) {
    // The value is pasted into the scene as raw JSON, so names bring their own quotes and the bare
    // 3 tests a value of the wrong type.
    const struct {
        const char* field;
        const char* value;
        const char* message;
    } cases[] = {
        {"ease", "\"easeOutBak\"", "TweenAnimation.ease: unknown ease \"easeOutBak\""},
        {"kind", "\"spin\"", "TweenAnimation.kind: expected one of"},
        {"loop", "\"forever\"", "TweenAnimation.loop: expected one of"},
        {"ease", "3", "TweenAnimation.ease: expected an ease name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        t.WriteScene("Bad", std::string(R"({"format": 1, "objects": [{"name": "Rate",
            "components": [{"type": "TweenAnimation", ")") +
                                c.field + "\": " + c.value + "}]}]}");
        SceneLoader loader(t.engine().Sources());
        // One bad field refuses the whole screen instead of falling back to a default.
        EXPECT_EQ(loader.LoadScreen("Bad"), nullptr);
        ASSERT_EQ(loader.Errors().size(), 1u);
        const std::string& error = loader.Errors()[0];
        // The message has to lead to the mistake: it names the file and the object before the
        // field.
        EXPECT_NE(error.find("Bad.json: Rate: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace kickvale
