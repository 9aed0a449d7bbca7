/*
 * Plays a ball, its burst effect and its dot trail in a small scripted scene and checks them at 60
 * frames a second. BallTest opens the scene before a test body runs; the tests then set public
 * fields on the script, call a shot or a stop, let frames pass and read back positions, scale and
 * sound counts. TrailTest reuses that scene to run one flight with different dot lifetimes. Many
 * expectations rest on exact frame counts, so a change to the frame length or to the order of work
 * inside a frame shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "match/FootBallScript.h"
#include "match/ScalingDot.h"
#include "match/TrailDotsScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "support/MatchScene.h"

namespace kickvale {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A path such as Ball/Image names an object, and the part after # picks one of its components.
// Burst starts inactive, so finding it active after a shot proves that the shot switched it on.
const char* kBall = R"(
  {"name": "Ball", "tag": "Football", "components": [
     {"type": "FootBallScript", "Football": "Ball/Image", "ShadowPos": "Ball/Shadow",
      "trailsObj": "Trail#TrailDotsScript", "footballAnimator": "Ball/Image#Animator",
      "footballHitFX": "Burst", "ballHitSFX": "Kick", "ballHitGroundSFX": "Bounce"}],
   "children": [
     {"name": "Shadow", "components": [{"type": "SpriteRenderer", "sprite": "menu/ball_shadow"}]},
     {"name": "Image", "components": [{"type": "SpriteRenderer", "sprite": "menu/football"},
       {"type": "Animator", "controller": {"states": [{"name": "still", "length": 1}]}}]}]},
  {"name": "Burst", "active": false, "components": [
     {"type": "Animator", "controller": {"states": [{"name": "Idle", "length": 1}, {"name": "BallHitAnim", "length": 0.3}]}}]},
  {"name": "Trail", "components": [{"type": "TrailDotsScript", "dotTemplate": "Trail/Dot"}],
   "children": [{"name": "Dot", "active": false, "components": [{"type": "ScalingDot"}]}]})";

// A fatal failure in SetUp keeps the test body from running, so the tests can use the scene
// without checking it again.
class BallTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m.Open(kBall)); }
    FootBallScript& Ball() { return m.Get<FootBallScript>("Ball"); }
    testing::MatchScene m;
};

TEST_F(BallTest, AShotFliesStraightAtOneSpeedWithItsImageArcingToTheLeft) {
    Ball().maxShotSpeed = 5.0f;
    Ball().ShootFootball(kPi / 2.0f);
    EXPECT_TRUE(Ball().isBallInMotion);
    EXPECT_TRUE(m.Find("Burst").ActiveSelf());
    EXPECT_EQ(m.Find("Burst").GetComponent<Animator>()->CurrentStateName(), "BallHitAnim");
    EXPECT_EQ(m.Plays("Kick"), 1);

    // A quarter of the first arc (phase pi/2 at 2 radians a second): the top of the arc.
    const int toTop = 47;  // 0.783 s
    m.Frames(toTop);
    const float t = toTop / 60.0f;
    // After 47 frames the arc's phase is 2 * 0.783 = 1.567, just short of pi/2, so the image has
    // nearly its full shift and scale while the ball itself has gone 5 * 0.783 = 3.92 up and not
    // sideways.
    EXPECT_NEAR(m.At("Ball").x, 0.0f, 1e-4f);
    EXPECT_NEAR(m.At("Ball").y, 5.0f * t, 1e-3f);
    EXPECT_LT(m.At("Ball/Image").x, -0.99f) << "pushed left of the flight by maxShiftOffset";
    EXPECT_NEAR(m.Find("Ball/Image").transform.LocalScale().x, 2.5f, 0.01f);

    // Each landing is heard: one arc lasts just over pi/2 s.
    m.Frames(3 * 60 - toTop);
    // An arc ends when its phase reaches pi, after 1.571 s. Landings fall near 1.57, 3.14 and 4.71
    // s, which makes one by the 3 s mark and two by 4 s.
    EXPECT_EQ(m.Plays("Bounce"), 1);
    m.Frames(60);
    EXPECT_EQ(m.Plays("Bounce"), 2);
    EXPECT_TRUE(Ball().isBallInMotion) << "a shot never slows down by itself";
}

TEST_F(BallTest, ACurvedShotGainsSideSpeedFromTheFrameAfterTheShot) {
    Ball().isCurved = true;
    Ball().curveForce = 2.0f;
    Ball().ShootFootball(kPi / 2.0f);
    m.Frames(1);
    // Had the force been added before the move, x would already be 2 / 60 / 60 = 0.00056, far over
    // the tolerance. The first frame still adds to the speed: 60 steps of 2 / 60 give the 2.0
    // expected below.
    EXPECT_NEAR(m.At("Ball").x, 0.0f, 1e-5f) << "the first frame moves with the shot's own speed";
    m.Frames(59);
    EXPECT_NEAR(Ball().speed.x, 2.0f, 1e-3f);
}

TEST_F(BallTest, HittingAnOpponentSendsItBackSlowlyStillInFlight) {
    std::set<int> sideSpeeds;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        Random::Seed(seed);
        // Set again for each seed because the call overwrites the speed; otherwise the second pass
        // would start from -0.75 instead of 5.
        Ball().speed = {0.0f, 5.0f};
        Ball().isBallInMotion = true;
        Ball().StopWithGravity();
        EXPECT_FLOAT_EQ(Ball().speed.y, -0.75f);
        EXPECT_TRUE(Ball().isBallInMotion);
        // The conversion drops a fraction toward zero, so -2 can only come from a side speed of -2
        // or beyond.
        sideSpeeds.insert(static_cast<int>(Ball().speed.x));
    }
    EXPECT_EQ(sideSpeeds, (std::set<int>{-2, -1, 0, 1}));
}

TEST_F(BallTest, AStopMidArcKeepsTheLookUntilTheNextReset) {
    Ball().ShootFootball(0.0f);
    Ball().isHitAnyEnemy = true;
    m.Frames(47);
    Ball().StopAndSetPos({1.0f, 2.0f, 0.0f});
    // These frames would carry a ball still in flight away from the given position, so the exact
    // comparison below also proves that the stop holds.
    m.Frames(5);
    EXPECT_FALSE(Ball().isBallInMotion);
    EXPECT_EQ(m.At("Ball"), (Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_GT(m.Find("Ball/Image").transform.LocalScale().x, 2.0f);
    Ball().ResetScaleAndOffset();
    EXPECT_EQ(m.Find("Ball/Image").transform.LocalScale().x, 1.0f);
    EXPECT_EQ(m.At("Ball/Image"), m.At("Ball/Shadow"));
    EXPECT_FALSE(Ball().isHitAnyEnemy);
}

struct TrailCase {
    const char* what;
    float dotLife;      // scaleDownDelay; shrinking takes 1 s more
    float shrinkSpeed;  // scaleDownSpeed
    int seconds;
    int shownAtEnd;
    int placed;  // dots placed over the run
};

// BallTest is already a gtest fixture, so only the parameter interface is mixed in; TestWithParam
// would bring a second Test base.
class TrailTest : public BallTest, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(TrailTest, DotsComeNoCloserThanTheIntervalAndTheirPoolIsFixed) {
    const TrailCase& c = GetParam();
    TrailDotsScript& trail = m.Get<TrailDotsScript>("Trail");
    ASSERT_EQ(trail.objPool.size(), 10u);
    for (SceneObject* dot : trail.objPool) {
        dot->GetComponent<ScalingDot>()->scaleDownDelay = c.dotLife;
        dot->GetComponent<ScalingDot>()->scaleDownSpeed = c.shrinkSpeed;
    }
    Ball().ShootFootball(0.0f);
    int placed = 0;
    for (int frame = 0; frame < c.seconds * 60; ++frame) {
        const float before = trail.dotTimer;
        m.Frames(1);
        // The timer only falls when it restarts, so this counts restarts and not visible dots: the
        // never-shrinking case reaches 15 with a pool of ten. Placements fall on frames 1, 26, 51
        // and so on up to 351, which is 15 within 360 frames.
        if (trail.dotTimer < before) ++placed;
    }
    int shown = 0;
    for (SceneObject* dot : trail.objPool) shown += dot->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.shownAtEnd) << c.what;
    EXPECT_EQ(placed, c.placed) << c.what;
    EXPECT_EQ(trail.objPool.size(), 10u) << "no dot made or destroyed during play";
}

// The first dot falls on the first flight frame: the timer has run since the screen started.
// Dots then come every 25 frames, the first frame beyond 0.4 s (24 frames only reach it).
INSTANTIATE_TEST_SUITE_P(
    Cases, TrailTest,
    ::testing::Values(TrailCase{"2 s lives: 5 or 6 alive", 1.0f, 1.0f, 6, 6, 15},
                      TrailCase{"5 s lives: the pool runs out", 4.0f, 1.0f, 6, 10, 15},
                      TrailCase{"never shrinking: never reused", 1.0f, 0.0f, 6, 10, 15}));

}  // namespace
}  // namespace kickvale
