/*
 * Drives the swipe control with made-up pointer input and checks what reaches the aiming circle,
 * the arrow, the ball and the shoot-out's goalkeeper. The helpers write the input of the coming
 * frame and run that frame, so a test reads as press, move, release. A held frame measures the
 * swipe and turns the arrow; the release shoots if the measured length passes the threshold. That
 * length outlives the drag itself, and the last tests pin down what follows from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "match/FootBallScript.h"
#include "match/PlayerScript.h"
#include "match/TouchDragInput.h"
#include "penalty/PenaltyGameManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"
#include "support/MatchScene.h"

namespace kickvale {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The aiming circle (2.4 units wide) is centred at world (0, -3): screen (360, 940).
const char* kAim = R"(
  {"name": "Ball", "tag": "Football", "position": [0, -5], "components": [{"type": "FootBallScript"}]},
  {"name": "Start", "position": [0, -3]},
  {"name": "End"},
  {"name": "Circle", "position": [0, -3], "components": [
     {"type": "SpriteRenderer", "sprite": "ui/round_navy", "size": [2.4, 2.4]}]},
  {"name": "Arrow", "active": false},
  {"name": "Marker", "active": false},
  {"name": "Keeper", "components": [{"type": "PlayerScript", "movingEndPositions": [-2, 2]}]},
  {"name": "Penalty", "components": [{"type": "PenaltyGameManager", "goaliePlayerScript": "Keeper#PlayerScript"}]},
  {"name": "Input", "components": [{"type": "TouchDragInput", "touchStartPoint": "Start",
     "touchEndPoint": "End", "touchOuterCircle": "Circle", "touchArrowIndicator": "Arrow",
     "footBall": "Ball#FootBallScript", "ShootArrow": "Marker", "shouldTouchInside": true}]})";

// Press raises the held flag and Release drops it, so a Move between them is read as a drag.
// Screen y grows downwards and 100 pixels make one unit: a finger at y 840 is one unit above the
// centre at 940.
class SwipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.Open(kAim));
        m.Frames(12);  // past the screen's press guard
    }
    TouchDragInput& Input() { return m.Get<TouchDragInput>("Input"); }
    FootBallScript& Ball() { return m.Get<FootBallScript>("Ball"); }
    InputState& Next() { return m.t.backend().NextInput(); }
    void Press(Vec2 at) {
        Next().pointerPosition = at;
        Next().pointerPressed = Next().pointerHeld = true;
        m.Frames(1);
    }
    void Move(Vec2 at) {
        Next().pointerPosition = at;
        m.Frames(1);
    }
    void Release() {
        Next().pointerReleased = true;
        Next().pointerHeld = false;
        m.Frames(1);
    }
    Color CircleColor() { return m.Get<SpriteRenderer>("Circle").color; }

    testing::MatchScene m;
};

TEST_F(SwipeTest, OnlyASwipeLongerThanTheThresholdTurnsTheCircleYellowAndShoots) {
    const Color yellow{1.0f, 0.9215686f, 0.0156863f, 1.0f};
    struct Case {
        float pixels;  // straight up from the centre; 100 pixels to a unit
        bool shoots;
    };
    // 50 pixels are 0.5 units and do not shoot; 51 pixels, 0.51 units, do.
    for (const Case c : {Case{50.0f, false}, Case{51.0f, true}}) {
        // Both are set for each case, so that a shot in one case cannot decide the next.
        Input().isEnabled = true;
        Ball().isBallInMotion = false;
        Press({360, 940});
        Move({360, 940 - c.pixels});
        EXPECT_EQ(CircleColor() == yellow, c.shoots) << c.pixels;
        EXPECT_EQ(m.Find("Arrow").ActiveSelf(), c.shoots) << c.pixels;
        Release();
        EXPECT_EQ(Ball().isBallInMotion, c.shoots) << c.pixels;
        EXPECT_EQ(CircleColor(), (Color{1, 1, 1, 1}));
        EXPECT_FALSE(m.Find("Marker").ActiveSelf());
    }
}

TEST_F(SwipeTest, TheShotGoesFromTheCentreTowardsTheFinger) {
    struct Case {
        Vec2 finger;
        float angle;     // radians, finger back to the centre
        float arrow;     // degrees
        float keeperX;   // where the shoot-out's keeper slid in the held frames
        Vec2 direction;  // of the shot
    };
    // One held frame at 10 units a second: the keeper slides toward the finger's side (the
    // aim reported in degrees is within [-90, 90] for a finger left of or above the centre).
    const float step = 10.0f / 60.0f;
    // The angle points from the finger to the centre, so the shot goes the opposite way: a finger
    // above gives (0, -1), thus -pi/2, and a shot straight up. The arrow stands at 90 degrees plus
    // the angle times 57.29.
    const Case cases[] = {
        {{360, 840}, -kPi / 2.0f, 90.0f - 90.0f * 57.29f / (180.0f / kPi), -step, {0, 1}},
        {{460, 940}, kPi, 90.0f + 179.98f, step, {1, 0}},
        {{260, 940}, 0.0f, 90.0f, -step, {-1, 0}},
    };
    Ball().maxShotSpeed = 5.0f;
    PenaltyGameManager& penalty = m.Get<PenaltyGameManager>("Penalty");
    penalty.isPlayerPenaltyTurn = false;  // the opponent kicks: the drag keeps goal
    for (const Case& c : cases) {
        Input().isEnabled = true;
        Input().penaltyManager = &penalty;
        Press({360, 940});
        // Placed after the press, so only the one held frame moves him. Starting at 0 with limits
        // of -2 and 2, a step of 0.167 is not cut short.
        m.Find("Keeper").transform.SetPosition({0, 0, 0});
        Move(c.finger);
        EXPECT_NEAR(Input().angle, c.angle, 1e-5f);
        // The tolerance is tight on purpose: an exact conversion factor would give 0 instead of
        // 0.009 degrees in the first case and fail.
        EXPECT_NEAR(m.Find("Arrow").transform.Rotation(), c.arrow, 5e-3f);
        EXPECT_NEAR(m.At("Keeper").x, c.keeperX, 1e-4f) << c.finger.x << "," << c.finger.y;
        Release();
        EXPECT_NEAR(Ball().speed.x, 5.0f * c.direction.x, 1e-4f);
        EXPECT_NEAR(Ball().speed.y, 5.0f * c.direction.y, 1e-4f);
    }
    EXPECT_NEAR(cases[0].arrow, 0.009f, 1e-3f) << "a quarter turn shows as 89.99 degrees";
}

TEST_F(SwipeTest, PressesOutsideTheCircleAndInTheFirstMomentsAreIgnored) {
    // This point is 2.6 units left of the centre and 6.4 above it, while the circle's radius is
    // 1.2.
    Press({100, 300});
    EXPECT_FALSE(Input().isMouseDown);
    Move({100, 100});
    Release();
    EXPECT_FALSE(Ball().isBallInMotion) << "the rejected press set the length to 0";

    ASSERT_TRUE(m.Open(kAim));  // a new screen: presses in its first 0.2 s do not count
    // No frames are run after opening here, unlike in SetUp, whose 12 frames make up the 0.2 s.
    Press({360, 940});
    EXPECT_FALSE(m.Get<TouchDragInput>("Input").isMouseDown);
}

TEST_F(SwipeTest, WithoutTheInsideRuleAPressAlwaysDragsAndShowsTheMarker) {
    Input().shouldTouchInside = false;
    Input().isArrowIndicatorDisabled = true;
    Press({100, 300});
    EXPECT_TRUE(Input().isMouseDown);
    EXPECT_TRUE(m.Find("Marker").ActiveSelf());
    EXPECT_EQ(m.At("Marker"), m.At("Ball"));
    // The finger travels 200 pixels, 2 units and well over the threshold, so only the disabled
    // arrow can hold the shot back.
    Move({100, 100});
    Release();
    EXPECT_FALSE(Ball().isBallInMotion) << "no shot while the arrow is disabled";
}

TEST_F(SwipeTest, APressReleasedInItsOwnFrameStaysHeldUntilTheNextRelease) {
    // At 0.7 units the point lies inside the radius of 1.2 but beyond the 0.5 a shot needs. Closer
    // to the centre, the later release would not shoot.
    Next().pointerPosition = {360, 870};  // inside the circle, 0.7 from its centre
    Next().pointerPressed = Next().pointerReleased = true;
    m.Frames(1);
    EXPECT_TRUE(Input().isMouseDown);
    EXPECT_FALSE(Ball().isBallInMotion);
    // The release that came with the press was passed over, so it takes a second one to end the
    // drag.
    Release();
    EXPECT_FALSE(Input().isMouseDown);
    EXPECT_TRUE(Ball().isBallInMotion) << "the press frame measured a long swipe";
}

TEST_F(SwipeTest, AResetDropsTheDragButTheFingerStillDownShootsOnceSwitchedOnAgain) {
    Press({360, 940});
    Move({360, 800});
    // Ends the drag but clears neither the arrow nor the measured length, here 140 pixels or 1.4
    // units.
    Input().DisableAndReset();
    EXPECT_FALSE(Input().isMouseDown);
    EXPECT_TRUE(m.Find("Arrow").ActiveSelf()) << "the arrow is left as it was";
    Move({360, 700});
    // The finger is now 2.4 units from the centre, so an unchanged 1.4 shows that the move was not
    // measured.
    EXPECT_NEAR(Input().swipeLength, 1.4f, 1e-4f) << "nothing measured while off";
    Input().isEnabled = true;
    // The release shoots although isMouseDown is false: what counts is the kept length. A rejected
    // press avoids such a shot by setting the length to 0.
    Release();
    EXPECT_TRUE(Ball().isBallInMotion) << "shot with the length measured before the reset";
}

}  // namespace
}  // namespace kickvale
