/*
 * Runs the game's decorative components (waving props, pulsing lamps, colour cycles, the menu's
 * ball and figures) in a small real scene and checks what they leave on transforms, sprites,
 * bodies and animators. The scene tests share one path: the fixture registers the component types,
 * Open writes a scene from JSON text, loads it and runs one frame, then the test steps more frames
 * and reads the components back. Expected values are worked out from the frame count, so the frame
 * inside Open has to be counted too. Formulas that need no scene are called directly as static
 * functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/Body2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentType.h"
#include "presentation/ColorChangerScript.h"
#include "presentation/FloodLightGlowScript.h"
#include "presentation/MenuFootball.h"
#include "presentation/MenuPlayerScript.h"
#include "presentation/SortingOrderSetter.h"
#include "presentation/WavingScript.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The time one frame is taken to last in the expected values; physics forces are reckoned over the
// same step.
constexpr float kFrame = 1.0f / 60.0f;

class PresentationTest : public ::testing::Test {
protected:
    // Comes before any scene is loaded, because the scenes name their components by type and the
    // engine looks those names up in this registry.
    void SetUp() override { RegisterGameComponents(t.engine().Components()); }
    // Loads a scene of the given objects and runs its first frame.
    void Open(const std::string& objects) {
        // The same scene name is used on each call, so a test that loops over cases replaces the
        // scene of the case before. References taken from the old scene must not be used after
        // that.
        t.WriteScene("Props", R"({"format": 1, "objects": [)" + objects + "]}");
        ASSERT_TRUE(t.engine().LoadScreenNow("Props"));
        t.Frames(1);
    }
    // The path must name an object of the open scene, since the result is dereferenced at once.
    SceneObject& Find(const char* path) { return *t.engine().Find(path); }

    testing::TestEngine t;
};

struct WaveCase {
    float waveValue;
    float waveSpeed;
    float wavePhase;
    int framesAfterFirst;
    float offset;  // y above the rest height after them
};

// The game's types are registered by name to be built later: each name is the type's own.
TEST(GameComponentsTest, EveryTypeIsRegisteredUnderItsOwnName) {
    ComponentRegistry registry;
    RegisterGameComponents(registry);
    for (const auto& [name, type] : registry.All()) EXPECT_EQ(type->Name(), name);
    // Guards the loop above, which would also pass on an empty registry.
    EXPECT_EQ(registry.All().count("PenaltyGameManager"), 1u);
}

TEST_F(PresentationTest, WavingBobsAroundItsStartingHeight) {
    // Speed π gives a period of 2 s: half a period is 60 frames.
    const float firstPhase = kPi * kFrame;
    // One frame at speed π turns the phase by π/60, or 3°. The first case is thus 0.2 · sin 93°,
    // just past the top; 60 frames later it is 0.2 · sin 273°, just past the bottom. The third
    // reaches 30 · 3° = 90° and stands a full 0.5 up. A wave value of 0 never leaves the rest
    // height.
    const WaveCase cases[] = {
        {0.2f, kPi, kPi / 2.0f, 0, 0.2f * std::sin(firstPhase + kPi / 2.0f)},
        {0.2f, kPi, kPi / 2.0f, 60, 0.2f * std::sin(61.0f * firstPhase + kPi / 2.0f)},
        {0.5f, kPi, 0.0f, 29, 0.5f * std::sin(30.0f * firstPhase)},
        {0.0f, kPi, 1.0f, 10, 0.0f},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "value " << c.waveValue << " phase " << c.wavePhase
                                          << " frames " << c.framesAfterFirst);
        Open(R"({"name": "Flag", "position": [1.5, 2, 3], "components": [{"type": "WavingScript",
                 "waveValue": )" +
             std::to_string(c.waveValue) + R"(, "waveSpeed": )" + std::to_string(c.waveSpeed) +
             R"(, "wavePhase": )" + std::to_string(c.wavePhase) + "}]}");
        t.Frames(c.framesAfterFirst);
        const Vec3 p = Find("Flag").transform.Position();
        // The speed and phase pass through the scene text with the six decimals of std::to_string,
        // so the height is compared with some slack. The other two axes must keep their starting
        // values.
        EXPECT_NEAR(p.y, 2.0f + c.offset, 1e-4f);
        EXPECT_FLOAT_EQ(p.x, 1.5f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
    }
    // The edge the ambient props rely on: a quarter phase starts at the top, half a period
    // later it is at the bottom.
    EXPECT_NEAR(WavingScript::Offset(0.0f, kPi / 2.0f, 0.2f), 0.2f, 1e-6f);
    // The first two arguments add up to the angle: π + π/2 has a sine of -1, which gives -0.2.
    EXPECT_NEAR(WavingScript::Offset(kPi, kPi / 2.0f, 0.2f), -0.2f, 1e-6f);
}

struct GlowCase {
    float minGlow;
    float lowest;
    float highest;
};

TEST_F(PresentationTest, FloodLightPulsesBetweenHalfTheMinimumAndItsMirror) {
    // The bounds are minGlow / 2 and 1 - minGlow / 2: 0.4 gives 0.2 to 0.8, 0 gives the full
    // range, and at 1 both ends meet at 0.5, so the light holds steady.
    const GlowCase cases[] = {{0.4f, 0.2f, 0.8f}, {1.0f, 0.5f, 0.5f}, {0.0f, 0.0f, 1.0f}};
    for (const GlowCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "minGlow " << c.minGlow);
        Open(R"({"name": "Lamp", "components": [
                  {"type": "SpriteRenderer", "sprite": "ui/star", "color": "#336699ff"},
                  {"type": "FloodLightGlowScript", "colorFadeSpeed": 1, "minGlow": )" +
             std::to_string(c.minGlow) + "}]}");
        const auto& sprite = *Find("Lamp").GetComponent<SpriteRenderer>();
        // Speed 1: a period of 2 s; sample a little more than one.
        float lowest = 1.0f;
        float highest = 0.0f;
        // 130 frames are about 2.17 s, so both extremes of the 2 s period fall inside wherever the
        // pulse starts. The colour is read before the step, which takes in the state Open left.
        for (int i = 0; i < 130; ++i) {
            lowest = std::min(lowest, sprite.color.a);
            highest = std::max(highest, sprite.color.a);
            t.Frames(1);
        }
        EXPECT_NEAR(lowest, c.lowest, 1e-3f);
        EXPECT_NEAR(highest, c.highest, 1e-3f);
        // Only alpha pulses; red and blue stay as the scene's colour sets them.
        EXPECT_NEAR(sprite.color.r, 0x33 / 255.0f, 1e-6f);
        EXPECT_NEAR(sprite.color.b, 0x99 / 255.0f, 1e-6f);
    }
    // The phase offset is in half periods: a light half a unit on is at its peak at time 0.
    EXPECT_NEAR(FloodLightGlowScript::Alpha(0.0f, 0.5f, 0.6f), 0.8f, 1e-6f);
}

TEST_F(PresentationTest, ColourCycleStartsAgainAfterEachPass) {
    // A fixed seed keeps random choices the same from run to run; the checks on colorID still
    // accept any index into the three colours.
    Random::Seed(3);
    Open(R"({"name": "Pennant", "components": [
              {"type": "SpriteRenderer", "sprite": "ui/star"},
              {"type": "ColorChangerScript", "colors": ["#ff0000", "#0000ff", "#00ff00"],
               "gradient": ["#ff0000", "#0000ff"], "tweenTime": 1}]})");
    const auto& sprite = *Find("Pennant").GetComponent<SpriteRenderer>();
    const auto& changer = *Find("Pennant").GetComponent<ColorChangerScript>();
    EXPECT_GE(changer.colorID, 0);
    EXPECT_LT(changer.colorID, 3);
    t.Frames(30);  // half-way through the first pass
    // Half-way from red to blue both channels are near 0.5. The slack of 0.03 is nearly two
    // frames' change, which covers the extra frame run by Open.
    EXPECT_NEAR(sprite.color.r, 0.5f, 0.03f);
    EXPECT_NEAR(sprite.color.b, 0.5f, 0.03f);
    t.Frames(45);  // a quarter into the second pass: red again, fading to blue
    // After 75 frames, 1.25 s, a restarted pass has red near 0.75. A fade that ran back and forth
    // would show about 0.25 here, and one that stopped at blue would show 0.
    EXPECT_GT(sprite.color.r, 0.65f);
    EXPECT_LT(sprite.color.b, 0.35f);
    t.Frames(120);  // still going two passes later
    EXPECT_EQ(t.engine().Tweens().IsRunning(Find("Pennant")), true);
}

TEST(MenuFootballShadow, NarrowsLinearlyAndIsNotClamped) {
    struct Case {
        float above;  // ball height above rest
        float maxOffset;
        float width;
    };
    const Case cases[] = {{0.0f, 1.0f, 1.0f},
                          {0.5f, 1.0f, 0.5f},
                          {1.0f, 1.0f, 0.0f},
                          {1.5f, 1.0f, -0.5f},
                          {1.3f, 2.6f, 0.5f}};
    // Shadow 0.43 below the ball at rest.
    for (const Case& c : cases) {
        // At rest the shadow is -5.08 + 4.65 = -0.43 from the ball. Raised by 0.5 it is -0.93
        // away, 0.5 more than at rest, so with a maxOffset of 1 the width is 1 - 0.5 = 0.5. Past
        // maxOffset the width turns negative.
        EXPECT_NEAR(MenuFootball::ShadowWidth(-5.08f, -4.65f + c.above, -0.43f, c.maxOffset),
                    c.width, 1e-5f)
            << "above " << c.above << " maxOffset " << c.maxOffset;
    }
}

TEST(MenuFootballSpin, OneWayTwiceAsOftenAsTheOther) {
    // Rolls 0 to 3 turn the ball the negative way and 4 and 5 the positive way, four against two,
    // with the same strength.
    const float expected[6] = {-7.0f, -7.0f, -7.0f, -7.0f, 7.0f, 7.0f};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(MenuFootball::Torque(r, 7.0f), expected[r]) << r;
}

struct TapCase {
    const char* name;
    Vec2 velocity;  // the ball's when the tap comes
    Vec2 tap;       // reference pixels
    bool lifted;
};

TEST_F(PresentationTest, MenuBallKicksOnlyWhenTappedNearlyStill) {
    // The camera looks at the origin; the 90-pixel ball sits at the screen's centre.
    const TapCase cases[] = {
        {"on the ball at rest", {0.0f, 0.0f}, {380.0f, 620.0f}, true},
        {"just beside the ball", {0.0f, 0.0f}, {410.0f, 640.0f}, false},
        {"on the ball drifting slowly", {0.9f, 0.0f}, {360.0f, 640.0f}, true},
        {"on the ball moving at speed 1", {0.0f, -1.0f}, {360.0f, 640.0f}, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(R"({"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
                {"name": "Shadow", "position": [0, -0.4]},
                {"name": "Ball", "components": [
                  {"type": "SpriteRenderer", "sprite": "menu/football"},
                  {"type": "Body2D", "gravityScale": 0},
                  {"type": "MenuFootball", "maxUpForce": 300, "maxTorque": 600,
                   "footballShadow": "Shadow"}]})");
        auto& body = *Find("Ball").GetComponent<Body2D>();
        // Set after the first frame. With gravity off, the kick is the only thing expected to
        // change the vertical speed.
        body.velocity = c.velocity;
        InputState& input = t.backend().NextInput();
        input.pointerPressed = true;
        input.pointerPosition = c.tap;
        t.Frames(2);  // the tap, then the step that applies the force
        if (c.lifted) {
            // The force of 300 acts for one step of 1/60 s and adds 5 to the upward speed, taking
            // a mass of 1.
            EXPECT_NEAR(body.velocity.y, c.velocity.y + 300.0f * kFrame, 1e-3f);
            // The spin may go either way, so only its presence is checked.
            EXPECT_NE(body.angularVelocity, 0.0f);
        } else {
            // An ignored tap must leave the body exactly as it was, so no slack is given.
            EXPECT_EQ(body.velocity.y, c.velocity.y);
            EXPECT_EQ(body.angularVelocity, 0.0f);
        }
    }
}

TEST_F(PresentationTest, MenuBallShadowFollowsTheHeightAboveRest) {
    Open(R"({"name": "Shadow", "position": [0, -0.4]},
            {"name": "Ball", "components": [
              {"type": "SpriteRenderer", "sprite": "menu/football"},
              {"type": "MenuFootball", "footballShadow": "Shadow", "maxOffset": 2}]})");
    EXPECT_FLOAT_EQ(Find("Shadow").transform.LocalScale().x, 1.0f);
    Find("Ball").transform.SetLocalPosition({0.0f, 1.0f, 0.0f});
    t.Frames(1);
    // The ball is 1 above its rest height and maxOffset is 2, so the width is 1 - 1/2. The
    // shadow's height scale stays at 1.
    EXPECT_NEAR(Find("Shadow").transform.LocalScale().x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(Find("Shadow").transform.LocalScale().y, 1.0f);
}

TEST_F(PresentationTest, MenuPlayerPlaysTheStateItsIdNames) {
    // Only 0 picks the left state; 1 and the ids outside the pair, 2 and -1, end in the right one.
    // The animator's default is idle, so a script that did nothing would fail every case.
    const std::pair<int, const char*> cases[] = {{0, "menuplayerleft"},
                                                 {1, "menuplayerright"},
                                                 {2, "menuplayerright"},
                                                 {-1, "menuplayerright"}};
    for (const auto& [animID, state] : cases) {
        Open(R"({"name": "Figure", "components": [
                  {"type": "Animator", "controller": {"defaultState": "idle", "states": [
                    {"name": "idle", "length": 1},
                    {"name": "menuplayerleft", "length": 1, "loop": true},
                    {"name": "menuplayerright", "length": 1, "loop": true}]}},
                  {"type": "MenuPlayerScript", "animID": )" +
             std::to_string(animID) + "}]}");
        EXPECT_EQ(Find("Figure").GetComponent<Animator>()->CurrentStateName(), state)
            << "animID " << animID;
    }
}

TEST_F(PresentationTest, TrailGoesOnTheBallLayerWhateverTheSceneSays) {
    Open(R"({"name": "Ball", "components": [
              {"type": "TrailRenderer", "sortingLayer": "Default"},
              {"type": "SortingOrderSetter", "sortLayer": "Background"}]})");
    // The scene gives two other layers, one on the trail and one on the setter, and neither may
    // win.
    EXPECT_EQ(Find("Ball").GetComponent<TrailRenderer>()->sortingLayer.Name(), "Football");
}

}  // namespace
}  // namespace kickvale
