/*
 * Checks the Animator by loading a small scene, stepping the engine and looking at the results.
 * The scene has a Figure with an Animator and a Recorder, and a child Leg that the tracks move.
 * Clip events call Recorder.Hit, so the tests can count events and see on which frame they fired,
 * while track values are read from the Leg's transform. The frame counts rest on 60 steps a
 * second, so a half-second clip takes 30 frames. The last two parts test track sampling alone and
 * the errors for bad controllers.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeBuilder.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

// The operation clip events call: counts hits by label and remembers the frame of the first.
class Recorder : public ComponentOf<Recorder> {
public:
    // Hit has to be registered as an operation, as the clip events name it in text, as in
    // Figure#Recorder.Hit.
    static const ComponentType& StaticType() {
        static const ComponentType type =
            TypeBuilder<Recorder>("Recorder").Op("Hit", &Recorder::Hit).Build();
        return type;
    }
    std::map<std::string, int> hits;
    std::map<std::string, std::uint64_t> firstFrame;

    // The old count is 0 only on a label's first hit, so later hits leave firstFrame alone.
    // Clearing hits makes the next one count as first again.
    void Hit(std::string label) {
        if (hits[label]++ == 0) firstFrame[label] = GetEngine().StepCount();
    }
};

// The j delimiter is needed because the event calls contain a parenthesis followed by a quote,
// which would end a plain raw string. The run events stand out of time order, and fastkick is
// kick's length and event at a state speed of 2. The list has no outer brackets; SetUp adds them.
constexpr const char* kStates = R"j(
    {"name": "idle", "length": 1, "loop": true,
     "tracks": [{"path": "Leg", "property": "rotation", "keys": [[0, 0], [0.5, 10], [1, 0]]}]},
    {"name": "run", "length": 0.5, "loop": true,
     "tracks": [{"path": "Leg", "property": "posX", "keys": [[0, 0], [0.5, 1]]}],
     "events": [{"time": 0.5, "call": "Figure#Recorder.Hit(\"end\")"},
                {"time": 0, "call": "Figure#Recorder.Hit(\"start\")"},
                {"time": 0.25, "call": "Figure#Recorder.Hit(\"mid\")"}]},
    {"name": "kick", "length": 0.5,
     "tracks": [{"path": "Leg", "property": "scaleX", "keys": [[0, 1], [0.5, 2]]},
                {"path": "Leg", "property": "active", "keys": [[0, true], [0.4, false]]}],
     "events": [{"time": 0.5, "call": "Figure#Recorder.Hit(\"kicked\")"}]},
    {"name": "fastkick", "length": 0.5, "speed": 2,
     "events": [{"time": 0.5, "call": "Figure#Recorder.Hit(\"kicked\")"}]})j";

// The exitTime entries need no parameter: they leave a state when its clip ends. The entries from
// "*" apply in whatever state is current.
constexpr const char* kTransitions = R"(
    {"from": "*", "to": "kick", "trigger": "kick"},
    {"from": "*", "to": "run", "bool": "isrunning", "value": true},
    {"from": "run", "to": "idle", "bool": "isrunning", "value": false},
    {"from": "kick", "to": "idle", "exitTime": true},
    {"from": "fastkick", "to": "idle", "exitTime": true})";

// The controller goes in as raw JSON, not as a quoted string, so a test can pass a whole object,
// including a broken one. Track paths such as Leg are relative to the object with the Animator.
std::string FigureScene(const std::string& controller) {
    return R"({"format": 1, "objects": [{"name": "Figure",
        "components": [{"type": "Recorder"}, {"type": "Animator", "controller": )" +
           controller + R"(}],
        "children": [{"name": "Leg", "components": [{"type": "SpriteRenderer"}]}]}]})";
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene names Recorder as a component type, so it has to be registered before the
        // load.
        t.engine().Components().Register<Recorder>();
        t.WriteScene("Figure",
                     FigureScene(std::string(R"({"defaultState": "idle", "states": [)") + kStates +
                                 R"(], "transitions": [)" + kTransitions + "]}"));
        // A failed load stops the set-up here, before the lookups below dereference a null figure.
        ASSERT_TRUE(t.engine().LoadScreenNow("Figure"));
        figure = t.engine().Find("Figure");
        leg = t.engine().Find("Figure/Leg");
        anim = figure->GetComponent<Animator>();
        recorder = figure->GetComponent<Recorder>();
    }

    testing::TestEngine t;
    SceneObject* figure = nullptr;
    SceneObject* leg = nullptr;
    Animator* anim = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(AnimatorTest, BoolsAndTriggersPickTransitions) {
    EXPECT_EQ(anim->CurrentStateName(), "idle");
    // 30 frames are 0.5 s, the middle key of the idle track, where the rotation is 10.
    t.Frames(30);
    EXPECT_NEAR(leg->transform.LocalRotation(), 10.0f, 1e-3f);

    anim->SetBool("isrunning", true);
    t.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "run");
    EXPECT_EQ(leg->transform.LocalPosition().x, 0.0f);  // entered at its start
    t.Frames(10);
    EXPECT_EQ(anim->CurrentStateName(), "run");  // an any-state transition never re-enters
    anim->SetBool("isrunning", false);
    t.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "idle");

    anim->SetTrigger("kick");
    // The trigger is set and withdrawn with no frame in between, so no transition may see it.
    anim->ResetTrigger("kick");
    t.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "idle");

    anim->SetTrigger("kick");
    t.Frames(1);
    // This is the frame that enters kick at time 0. The 25 and 5 frames that follow add up to 30,
    // so the end event is due on kickFrame + 30.
    const std::uint64_t kickFrame = t.engine().StepCount();
    EXPECT_EQ(anim->CurrentStateName(), "kick");
    EXPECT_TRUE(leg->ActiveSelf());
    t.Frames(25);  // past 0.4 s: the active track steps off
    EXPECT_FALSE(leg->ActiveSelf());
    t.Frames(5);  // the clip's end: event, then the exit to idle on the same frame
    EXPECT_EQ(recorder->hits["kicked"], 1);
    EXPECT_EQ(recorder->firstFrame["kicked"], kickFrame + 30);
    EXPECT_EQ(anim->CurrentStateName(), "idle");
    t.Frames(90);  // the trigger was used up
    EXPECT_EQ(anim->CurrentStateName(), "idle");
    EXPECT_EQ(recorder->hits["kicked"], 1);
}

TEST_F(AnimatorTest, PlayStartsANamedStateFromItsStart) {
    anim->SetBool("isrunning", true);
    // One frame enters run at time 0 and 20 more bring it to a third of a second, where posX is
    // about 0.67.
    t.Frames(21);
    EXPECT_GT(leg->transform.LocalPosition().x, 0.5f);
    anim->Play("run");
    EXPECT_EQ(leg->transform.LocalPosition().x, 0.0f);  // applied at once
    EXPECT_EQ(anim->StateTime(), 0.0f);
    // Read after Play and before the next frame: the event at time 0 is left for that frame and
    // does not fire inside Play.
    const int starts = recorder->hits["start"];
    t.Frames(1);
    EXPECT_EQ(recorder->hits["start"], starts + 1);

    anim->SetBool("isrunning", false);
    // The second argument is a fraction of the clip, not seconds: half of 0.5 s is 0.25 s, where
    // scaleX is midway between 1 and 2. Taken as seconds it would give 2.
    anim->Play("kick", 0.5f);
    EXPECT_EQ(leg->transform.LocalScale().x, 1.5f);

    // Cleared so that the one line counted below can only come from the unknown state, which must
    // also leave kick current.
    Log::Clear();
    anim->Play("dance");
    EXPECT_EQ(anim->CurrentStateName(), "kick");
    ASSERT_EQ(Log::LineCount(), 1u);
    EXPECT_EQ(*Log::LineAt(0), "Animator on Figure has no state \"dance\"");
}

TEST_F(AnimatorTest, LoopEventsFireOncePerPassEvenInOneLongFrame) {
    // With the bool false, the transition from run to idle would end the loop being counted.
    anim->SetBool("isrunning", true);
    anim->Play("run");
    t.Frames(60);  // passes begin at 0, 0.5 and 1.0 s; two of them have ended
    EXPECT_EQ(recorder->hits, (std::map<std::string, int>{{"start", 3}, {"mid", 2}, {"end", 2}}));

    anim->Play("run");
    recorder->hits.clear();
    // In 1.1 s start falls at 0, 0.5 and 1.0, mid at 0.25 and 0.75, and end at 0.5 and 1.0. What
    // remains is 1.1 - 2 * 0.5 = 0.1 s into the third pass.
    t.engine().Frame(1.1f);  // two whole passes and the start of a third
    EXPECT_EQ(recorder->hits, (std::map<std::string, int>{{"start", 3}, {"mid", 2}, {"end", 2}}));
    EXPECT_NEAR(anim->StateTime(), 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackTime) {
    // The animator's speed multiplies the state's own. For fastkick at 2 the rate is 2 * 2 = 4, so
    // 0.5 s of clip takes 0.125 s, or 7.5 frames, and the event fires on the 8th.
    const struct {
        float speed;
        const char* state;
        int frames;  // until the end event; 0 for never
    } cases[] = {
        {1.0f, "kick", 30}, {2.0f, "kick", 15},    {1.0f, "fastkick", 15},
        {0.5f, "kick", 60}, {2.0f, "fastkick", 8}, {0.0f, "kick", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.speed));
        recorder->hits.clear();
        recorder->firstFrame.clear();
        anim->speed = c.speed;
        anim->Play(c.state);
        const std::uint64_t start = t.engine().StepCount();
        // Longer than the slowest case, which needs 60 frames, so an event that fired twice or an
        // exit that failed would show.
        t.Frames(90);
        if (c.frames == 0) {
            EXPECT_EQ(recorder->hits["kicked"], 0);
            EXPECT_EQ(anim->CurrentStateName(), c.state);
        } else {
            EXPECT_EQ(recorder->hits["kicked"], 1);
            EXPECT_EQ(recorder->firstFrame["kicked"], start + c.frames);
            EXPECT_EQ(anim->CurrentStateName(), "idle");
        }
    }
}

TEST_F(AnimatorTest, CopiesCallTheirOwnComponents) {
    // The original is switched off, so only the copy plays. The copy starts inactive as well and
    // has to be switched on.
    figure->SetActive(false);
    SceneObject* copy = t.engine().Instantiate(*figure);
    copy->SetActive(true);
    copy->GetComponent<Animator>()->Play("kick");
    t.Frames(30);
    // The event's text names Figure, yet the call must reach the Recorder on the copy and not the
    // one on the original.
    EXPECT_EQ(copy->GetComponent<Recorder>()->hits["kicked"], 1);
    EXPECT_EQ(recorder->hits["kicked"], 0);
}

TEST(AnimationTrackTest, KeysInterpolateLinearlyAndActiveSteps) {
    AnimationTrack track;
    // Two keys at 0.4 make a jump. At 0.3 the value is midway from 1 to 3, so 2; at 0.7 it is
    // midway from 5 to 2, so 3.5. Outside the keys the nearest end value holds. Active does not
    // blend: it keeps 1 up to 0.39 and takes the later key's 5 at 0.4.
    track.keys = {{0.2f, 1.0f}, {0.4f, 3.0f}, {0.4f, 5.0f}, {1.0f, 2.0f}};
    const struct {
        AnimationTrack::Property property;
        float time;
        float value;
    } cases[] = {
        {AnimationTrack::Property::PosX, 0.0f, 1.0f},
        {AnimationTrack::Property::PosX, 0.3f, 2.0f},
        {AnimationTrack::Property::PosX, 0.7f, 3.5f},
        {AnimationTrack::Property::PosX, 2.0f, 2.0f},
        {AnimationTrack::Property::Active, 0.0f, 1.0f},
        {AnimationTrack::Property::Active, 0.39f, 1.0f},
        {AnimationTrack::Property::Active, 0.4f, 5.0f},
        {AnimationTrack::Property::Active, 0.99f, 5.0f},
    };
    for (const auto& c : cases) {
        track.property = c.property;
        EXPECT_NEAR(track.Sample(c.time), c.value, 1e-5f) << c.time;
    }
}

class AnimatorLoadTest : public ::testing::Test {
protected:
    // With Recorder registered, the case that calls Recorder.Missing fails on the operation and
    // not on an unknown component type.
    void SetUp() override { t.engine().Components().Register<Recorder>(); }
    testing::TestEngine t;
};

TEST_F(AnimatorLoadTest, BadControllersAreReportedWithFileObjectAndField) {
    const std::string idle = R"({"name": "idle", "length": 1})";
    // Each controller has one fault, and message is a part of the error it must give. The misspelt
    // "lopp" shows that unknown keys are refused rather than ignored.
    const struct {
        std::string controller;
        const char* message;
    } cases[] = {
        {R"({"states": [)" + idle +
             R"(], "transitions": [{"from": "idle", "to": "kik", "trigger": "k"}]})",
         "transition 0: to unknown state \"kik\""},
        {R"({"states": [)" + idle +
             R"(], "transitions": [{"from": "walk", "to": "idle", "exitTime": true}]})",
         "transition 0: from unknown state \"walk\""},
        {R"({"states": [)" + idle + R"(], "transitions": [{"from": "idle", "to": "idle"}]})",
         "transition 0: needs a condition"},
        {R"({"states": [)" + idle + R"(], "defaultState": "run"})",
         "\"defaultState\" names unknown state \"run\""},
        {R"({"states": [)" + idle + "," + idle + "]}", "two states named \"idle\""},
        {R"({"states": [{"name": "idle", "length": 1, "tracks": [{"property": "posZ", "keys": [[0, 1]]}]}]})",
         "state 0 \"idle\": track 0: unknown property \"posZ\""},
        {R"({"states": [{"name": "idle", "length": 1, "tracks": [{"property": "posX", "keys": [[0.5, 1], [0.2, 0]]}]}]})",
         "track 0: key 1: times must not go down"},
        {R"({"states": [{"name": "idle", "length": 1, "tracks": [{"property": "posX", "keys": [[1.5, 1]]}]}]})",
         "key 0: time outside the clip's length"},
        {R"({"states": [{"name": "idle", "length": 1, "tracks": [{"property": "posX", "keys": [[0]]}]}]})",
         "key 0: expected [time, value]"},
        {R"({"states": [{"name": "idle", "length": 1, "events": [{"time": 0.5, "call": "Figure#Recorder.Missing"}]}]})",
         "event 0: unknown operation Recorder.Missing"},
        {R"({"states": [{"name": "idle"}]})", "state 0 needs \"length\""},
        {R"({"states": [{"name": "idle", "length": 1, "lopp": true}]})", "unknown key \"lopp\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controller);
        t.WriteScene("Bad", FigureScene(c.controller));
        // A new loader for each case starts with an empty error list, so the count of one belongs
        // to this controller alone.
        SceneLoader loader(t.engine().Sources());
        EXPECT_EQ(loader.LoadScreen("Bad"), nullptr);
        // An assert rather than an expectation, since the first error is read right after it.
        ASSERT_EQ(loader.Errors().size(), 1u);
        const std::string& error = loader.Errors()[0];
        EXPECT_NE(error.find("Bad.json: Figure: Animator.controller: "), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace kickvale
