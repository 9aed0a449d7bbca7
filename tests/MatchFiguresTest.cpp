/*
 * Exercises the figures on the pitch: team-mates walking their routes, the shoot-out goalkeeper, a
 * taker who sweeps his aim, and the goals and bounds that report to the shoot-out controller. The
 * figure tests build a small scene from text, run whole frames or call a method directly, then
 * read public fields and component states. The last test moves a ball onto one collider after
 * another and reads the outcome from the log. There the visits depend on each other, since a goal
 * changes what the next visit meets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/BoundsCheckScript.h"
#include "match/EnemyPlayerScript.h"
#include "match/GoalPostScript.h"
#include "match/PlayerScript.h"
#include "penalty/PenaltyGameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/MatchScene.h"

namespace kickvale {
namespace {

// A team-mate on a route of three nodes, with its own animator and markers.
std::string Mate(const std::string& name, int atPos, float delay, float x) {
    // The name prefixes each path, so several figures can share a scene without pointing at each
    // other's parts. It goes into the JSON unescaped and must hold no quotes, slashes or #. The
    // value of atPos must be 0 to 2, as the route has three nodes. A leg of 0.5 s takes 30 frames.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0],
      "components": [
        {"type": "PlayerScript", "footBallPos": ")" +
           name + R"(/Anchor",
         "rightLegSprite": ")" +
           name + R"(/Leg#SpriteRenderer", "playerIndicator": ")" + name +
           R"(/Marker", "playerAnim": ")" + name + R"(#Animator", "playerAnimator": ")" + name +
           R"(#Animator", "movePosObjectsContainer": ")" + name + R"(/Route", "atPos": )" +
           std::to_string(atPos) + R"(, "delayAtNodes": )" + std::to_string(delay) + R"(,
         "moveDuration": 0.5},
        {"type": "CircleCollider2D", "radius": 0.32},
        {"type": "Animator", "controller": {"states": [{"name": "idle", "length": 1}]}}],
      "children": [
        {"name": "Anchor", "position": [0.2, -0.4]},
        {"name": "Leg", "components": [{"type": "SpriteRenderer", "sprite": "ui/star"}]},
        {"name": "Marker"},
        {"name": "Route", "children": [{"name": "A", "position": [0, 0]}, {"name": "B", "position": [1, 0]},
                                       {"name": "C", "position": [1, 1]}]}]})";
}

class FiguresTest : public ::testing::Test {
protected:
    testing::MatchScene m;
};

TEST_F(FiguresTest, ATeamMateWalksHisLoopForwardsFromHisStartingNode) {
    ASSERT_TRUE(m.Open(Mate("From0", 0, 0.0f, 0.0f) + "," + Mate("From2", 2, 0.0f, 4.0f)));
    m.Frames(1);  // the team-mates' first frame: each stands on his node and sets off
    PlayerScript& from0 = m.Get<PlayerScript>("From0");
    PlayerScript& from2 = m.Get<PlayerScript>("From2");
    EXPECT_TRUE(from0.isMoving);
    EXPECT_FALSE(m.Find("From0/Marker").ActiveSelf());
    // Node C is 1 right and 1 up of a figure placed at x = 4, hence (5, 1). The route hangs under
    // the figure and moves with him, so positions read live once he stands on that node would be
    // near (6, 2); the stored ones must stay put.
    EXPECT_EQ(from2.movePosVecArray[2], (Vec3{5, 1, 0}));
    // After the first frame atPos already names the node he is heading for: 1 for the figure that
    // starts on 0, and 0 for the one on 2, which wraps round. Each further 30 frames completes a
    // leg and moves it on by one.
    std::vector<int> visits0{from0.atPos};
    std::vector<int> visits2{from2.atPos};
    for (int leg = 0; leg < 4; ++leg) {
        m.Frames(30);
        visits0.push_back(from0.atPos);
        visits2.push_back(from2.atPos);
    }
    EXPECT_EQ(visits0, (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_EQ(visits2, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_TRUE(m.Get<Animator>("From0").GetBool("isrunning")) << "no pauses: running for ever";
}

TEST_F(FiguresTest, PausesAtNodesAndClearingStopsEveryFigure) {
    ASSERT_TRUE(m.Open(Mate("Slow", 0, 0.5f, 0.0f) + "," + Mate("Other", 0, 0.0f, 4.0f)));
    // One frame to set off and 30 to walk the first leg. The next 30 use up the 0.5 s pause, after
    // which he runs again.
    m.Frames(1 + 30);
    EXPECT_FALSE(m.Get<Animator>("Slow").GetBool("isrunning")) << "waiting at node 1";
    EXPECT_EQ(m.At("Slow"), (Vec3{1, 0, 0}));
    m.Frames(30);
    EXPECT_TRUE(m.Get<Animator>("Slow").GetBool("isrunning"));

    m.Get<PlayerScript>("Slow").ClearRoutines();
    const Vec3 other = m.At("Other");
    // Without pauses the loop of three legs takes 90 frames, so 60 frames could not bring a
    // walking figure back to the same spot and hide the movement.
    m.Frames(60);
    EXPECT_EQ(m.At("Other"), other) << "the other team-mate's moves stopped too";
}

// No frame is run between the calls, so the collider, marker and leg colour must change inside the
// call itself. The marker and the collider are not a pair: switching the collider on restores the
// colour, but it takes a kick to hide the marker.
TEST_F(FiguresTest, TakingTheBallMarksTheHolderAndHeCannotTakeItAgain) {
    ASSERT_TRUE(m.Open(Mate("Mate", 0, 0.0f, 0.0f)));
    PlayerScript& mate = m.Get<PlayerScript>("Mate");
    mate.EnableCollider(false);
    EXPECT_FALSE(m.Get<CircleCollider2D>("Mate").IsEnabled());
    EXPECT_TRUE(m.Find("Mate/Marker").ActiveSelf());
    EXPECT_FLOAT_EQ(m.Get<SpriteRenderer>("Mate/Leg").color.a, 0.7f);
    mate.EnableCollider(true);
    EXPECT_TRUE(m.Find("Mate/Marker").ActiveSelf()) << "switching back on does not hide it";
    EXPECT_FLOAT_EQ(m.Get<SpriteRenderer>("Mate/Leg").color.a, 1.0f);
    mate.KickTheBall();
    EXPECT_FALSE(m.Find("Mate/Marker").ActiveSelf());
}

TEST_F(FiguresTest, TheShootOutGoalkeeperSlidesWithinHisLimits) {
    ASSERT_TRUE(m.Open(Mate("Keeper", 0, 0.0f, 0.0f)));
    PlayerScript& keeper = m.Get<PlayerScript>("Keeper");
    // Ends his route first, so that his walk cannot compete with the slide. The start position and
    // the limits are filled in before he is made goalkeeper.
    keeper.ClearRoutines();
    keeper.goalKeeperInitPos = {0, 8, 0};
    keeper.movingEndPositions = {-1, 1};
    keeper.SetAsGoalKeeper();
    EXPECT_TRUE(keeper.isGoalKeeper);
    struct Case {
        float startX;
        bool toLeft;
        float endX;
    };
    // 10 units a second: a frame moves 1/6.
    for (const Case c : {Case{0, true, -1.0f / 6.0f}, Case{-0.9f, true, -1}, Case{-1, true, -1},
                         Case{0.95f, false, 1}}) {
        // Each case starts from its own position, so a slide never builds on the one before. From
        // -0.9 a full step would end at -1.067, and from 0.95 at 1.117; both are cut to the limit.
        m.Find("Keeper").transform.SetPosition({c.startX, 8, 0});
        keeper.MovePlayer(c.toLeft);
        EXPECT_NEAR(m.At("Keeper").x, c.endX, 1e-5f) << c.startX;
        EXPECT_EQ(m.At("Keeper").y, 8.0f);
    }
}

TEST_F(FiguresTest, ATakerSweepsHisAimAndShootsOnce) {
    ASSERT_TRUE(m.Open(R"({"name": "Taker", "components": [{"type": "EnemyPlayerScript",
        "shootArrow": "Taker/Arrow"}], "children": [{"name": "Arrow"}]})"));
    EnemyPlayerScript& taker = m.Get<EnemyPlayerScript>("Taker");
    struct Case {
        Vec2 range;
        float low;
        float high;
    };
    // The first value of the range is the low end of the sweep. In the second case the peak is
    // 1.5, one above the low end, and not the range's second value of 2.5.
    for (const Case c : {Case{{0, 1}, 0, 1}, Case{{0.5f, 2.5f}, 0.5f, 1.5f}}) {
        Random::Seed(3);
        taker.angleRangeVec = c.range;
        taker.SetAsShooter();
        // The time until the shot is drawn in SetAsShooter, which is why the seed is set before
        // it.
        EXPECT_GE(taker.shootTimer, 3.5f);
        EXPECT_LE(taker.shootTimer, 5.8f);
        taker.isReadyToShoot = true;
        // Both start outside any expected aim, so the first frame replaces them.
        float low = 10;
        float high = -10;
        int frames = 0;
        // The longest wait, 5.8 s, is 348 frames. The bound of 600 only ends the loop if the shot
        // never comes.
        while (taker.isReadyToShoot && frames < 600) {
            m.Frames(1);
            low = std::min(low, taker.angle);
            high = std::max(high, taker.angle);
            ++frames;
        }
        EXPECT_FALSE(taker.isReadyToShoot) << "shot after " << frames << " frames";
        // The aim is sampled once a frame and can turn between two samples, so the ends are
        // compared with some slack.
        EXPECT_NEAR(low, c.low, 0.02f);
        EXPECT_NEAR(high, c.high, 0.02f);
    }
}

}  // namespace
}  // namespace kickvale

namespace kickvale {
namespace {

// On the shoot-out screen the same pieces report to its controller instead, which reads each
// report as the outcome of the kick that is open.
TEST(ShootOutRoles, GoalsBoundsAndFiguresReportToTheShootOut) {
    // The ball starts at (0, -20), clear of the other colliders, and goes back there after each
    // visit. Goals, bounds and figures stand far enough apart for one visit to touch just one of
    // them.
    testing::MatchScene m;
    ASSERT_TRUE(m.Open(R"(
      {"name": "Penalty", "components": [{"type": "PenaltyGameManager",
         "playerPost": "PlayerGoal#GoalPostScript", "enemyPost": "EnemyGoal#GoalPostScript"}]},
      {"name": "Ball", "tag": "Football", "position": [0, -20],
       "components": [{"type": "CircleCollider2D", "radius": 0.14}]},
      {"name": "PlayerGoal", "position": [-5, 0], "components": [{"type": "BoxCollider2D"},
         {"type": "GoalPostScript", "penaltyManager": "Penalty#PenaltyGameManager", "isPlayerGoalPost": true}]},
      {"name": "EnemyGoal", "position": [5, 0], "components": [{"type": "BoxCollider2D"},
         {"type": "GoalPostScript", "penaltyManager": "Penalty#PenaltyGameManager"}]},
      {"name": "Out", "position": [0, 5], "components": [{"type": "BoxCollider2D"},
         {"type": "BoundsCheckScript", "penaltyManager": "Penalty#PenaltyGameManager"}]},
      {"name": "Keeper", "position": [0, -5], "components": [{"type": "CircleCollider2D", "radius": 0.32},
         {"type": "PlayerScript", "isEnabled": true}]},
      {"name": "Taker", "position": [0, -9], "components": [{"type": "CircleCollider2D", "radius": 0.32},
         {"type": "EnemyPlayerScript", "hitGlowAnim": "Taker/Glow"}], "children": [{"name": "Glow"}]})"));
    PenaltyGameManager& penalty = m.Get<PenaltyGameManager>("Penalty");
    // The goals and the bounds get their controller from the scene text, while the two figures are
    // linked here in code.
    m.Get<PlayerScript>("Keeper").SetPenaltyManager(&penalty);
    m.Get<EnemyPlayerScript>("Taker").penaltyGameManager = &penalty;
    // What the controller made of the ball's visit, for a kick of the given team.
    auto visit = [&](Vec3 at, bool playersKick) {
        penalty.isPlayerPenaltyTurn = playersKick;
        // Opened again for each visit, so a kick settled by the visit before cannot swallow this
        // report.
        penalty.isKickOpen = true;
        const std::size_t from = Log::LineCount();
        m.Find("Ball").transform.Teleport(at);
        m.Frames(1);
        // Leaving the collider and running a frame ends the contact, so the next visit counts as a
        // new one even at the same place.
        m.Find("Ball").transform.Teleport({0, -20, 0});
        m.Frames(1);
        std::vector<std::string> lines;
        for (std::size_t i = from; i < Log::LineCount(); ++i) {
            const std::string* line = Log::LineAt(i);
            // A line can be null, so it is tested before use. Lines other than these outcome
            // messages are dropped, so further logging does not disturb the comparisons; rfind
            // with position 0 tests for a prefix.
            if (line &&
                (line->rfind("Ball on Goal", 0) == 0 || line->find("Scored") != std::string::npos ||
                 line->find("Saved") != std::string::npos || *line == "Out of Bounds")) {
                lines.push_back(*line);
            }
        }
        return lines;
    };
    using Lines = std::vector<std::string>;
    penalty.playerPost->isEnabled = true;
    EXPECT_EQ(visit({-5, 0, 0}, true), (Lines{"Ball on Goal - Player", "Player Scored!"}));
    EXPECT_FALSE(penalty.playerPost->isEnabled) << "a goal switches both goals off";
    EXPECT_EQ(visit({5, 0, 0}, false), Lines{}) << "a disabled goal ignores the ball";
    // The goal scored above switched this post off too, so it has to be switched on before it can
    // count a ball.
    penalty.enemyPost->isEnabled = true;
    EXPECT_EQ(visit({5, 0, 0}, false), (Lines{"Ball on Goal - Enemy", "Enemy Scored"}));
    // Three visits to a goal leave one goal each, because the one to the disabled post added
    // nothing.
    EXPECT_EQ(penalty.penaltyPlayerGoalsCount, 1);
    EXPECT_EQ(penalty.penaltyEnemyGoalsCount, 1);
    EXPECT_EQ(visit({0, 5, 0}, true), Lines{"Out of Bounds"});
    EXPECT_EQ(visit({0, -5, 0}, true), Lines{}) << "the player's own figure in his own kick";
    EXPECT_EQ(visit({0, -5, 0}, false), Lines{"Player Saved Goal"});
    EXPECT_EQ(visit({0, -9, 0}, false), Lines{}) << "the opponent's own figure in his kick";
    // Shown first, so that finding it hidden afterwards proves the save did it.
    m.Find("Taker/Glow").SetActive(true);
    EXPECT_EQ(visit({0, -9, 0}, true), Lines{"Goal Saved by Enemy"});
    EXPECT_FALSE(m.Find("Taker/Glow").ActiveSelf()) << "a shoot-out keeper's glow is hidden";
}

}  // namespace
}  // namespace kickvale
