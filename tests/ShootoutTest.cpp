/*
 * Plays the penalty shoot-out screen frame by frame without a display and checks its timing,
 * scores, sounds, figures and exits. Open sets the career up first and then opens the screen, and
 * time moves only when a test calls Seconds, ToNextKick or Frames. Tests end a kick by calling the
 * manager's outcome methods or by feeding in a swipe, then read the manager, the log, the started
 * clips or the animators. A kick accepts an outcome only while it is open, so tests first let the
 * opening 2.5 seconds pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "career/SaveGameData.h"
#include "match/EnemyPlayerScript.h"
#include "match/FootBallScript.h"
#include "penalty/PenaltyGameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "support/GameScreens.h"

namespace kickvale {
namespace {

// The real shoot-out screen: South Korea (6) against Uruguay (7) in the quarter final.
class ShootoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Open()); }
    // Tests call this again for an untouched shoot-out. The SaveGameData members are static and
    // outlive the screens, so they are set anew each time. References taken from the previous
    // screens are dead afterwards.
    bool Open() {
        screens_ = std::make_unique<testing::GameScreens>();
        t().SetInt("playercreated", 1);
        t().SetInt("playerteamid", 6);
        t().SetInt("numgroupmatchesplayed", 3);
        t().SetInt("playerqualifiedgroupstages", 1);
        t().SetString("playerkostage", "ko8");
        SaveGameData::oppositeTeamID = 7;
        SaveGameData::isPenaltyShootout = true;
        return t().Open("PenaltyGameplay");
    }
    testing::GameScreens& t() { return *screens_; }
    PenaltyGameManager& P() { return *t().First<PenaltyGameManager>(); }
    // Runs at 60 frames a second. Rounding matters: 2.5 s less one frame is 149 frames, and
    // truncating a float just below that would give 148.
    void Seconds(float seconds) { t().Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
    // From an outcome to the next kick's opening: 2.5 s to its notice, 2.5 s of notice.
    void ToNextKick() { Seconds(5.0f); }
    // Counts the starts since the device was made, not since the last kick, so callers subtract an
    // earlier count. Logged works the same way on the log.
    int Plays(const std::string& clip) {
        const auto& started = t().backend().HeadlessAudioDevice().Started();
        return static_cast<int>(std::count(started.begin(), started.end(), clip));
    }
    int Logged(const std::string& line) {
        int n = 0;
        for (std::size_t i = 0; i < Log::LineCount(); ++i) {
            if (const std::string* logged = Log::LineAt(i); logged && *logged == line) ++n;
        }
        return n;
    }

    std::unique_ptr<testing::GameScreens> screens_;
};

TEST_F(ShootoutTest, TheOutcomeNoticeScalesInPastItsSizeAndSettles) {
    SceneObject& notice = *t().engine().Find("Canvas/OutcomeNotice");
    EXPECT_FLOAT_EQ(notice.transform.LocalScale().x, 0.0f) << "hidden by its scale";
    Seconds(2.5f);
    ASSERT_TRUE(P().isKickOpen);
    P().OnGoalScored(false);
    float widest = 0.0f;
    for (int frame = 0; frame < 21; ++frame) {  // 0.35 s
        t().Frames(1);
        // The peak lies somewhere inside the ease and the last frame is back at 1, so the width is
        // sampled on every frame. Only x is animated; y must stay at 1.
        widest = std::max(widest, notice.transform.LocalScale().x);
        EXPECT_FLOAT_EQ(notice.transform.LocalScale().y, 1.0f);
    }
    EXPECT_GT(widest, 1.05f) << "an ease that overshoots";
    EXPECT_FLOAT_EQ(notice.transform.LocalScale().x, 1.0f);
    Seconds(2.5f);  // the next kick's set-up hides it at once
    EXPECT_FLOAT_EQ(notice.transform.LocalScale().x, 0.0f);
}

TEST_F(ShootoutTest, OnlyAGoalCheersAndOnlyTheOpponentsKeeperSoundsHisSave) {
    struct Case {
        std::function<void(PenaltyGameManager&)> outcome;
        int cheers;
        int intercepts;
    };
    // In kick order: Korea scores, Korea's keeper saves, Uruguay's keeper saves, Uruguay misses.
    const Case cases[] = {
        {[](PenaltyGameManager& p) { p.OnGoalScored(false); }, 1, 0},
        {[](PenaltyGameManager& p) { p.OnPlayerSavedGoal(); }, 0, 0},
        {[](PenaltyGameManager& p) { p.OnEnemySavedGoal(); }, 0, 1},
        {[](PenaltyGameManager& p) { p.OnOutofBounds(); }, 0, 0},
    };
    Seconds(2.5f);
    // The teams alternate, so the cases depend on their order, and each starts on the open kick
    // that the previous ToNextKick reached.
    for (const Case& c : cases) {
        const int cheers = Plays("GoalCheer");
        const int intercepts = Plays("Intercept");
        c.outcome(P());
        t().Frames(1);
        EXPECT_EQ(Plays("GoalCheer") - cheers, c.cheers);
        EXPECT_EQ(Plays("Intercept") - intercepts, c.intercepts);
        ToNextKick();
    }
    // 1 is a goal, -1 a kick without one and 0 a kick not yet taken. Korea took the first and
    // third kicks, Uruguay the second and fourth.
    EXPECT_EQ(P().penaltyPlayerScore, (std::vector<int>{1, -1, 0, 0, 0}));
    EXPECT_EQ(P().penaltyEnemyScore, (std::vector<int>{-1, -1, 0, 0, 0}));
}

// A ball can touch the keeper and enter the goal in one step: the first outcome ends the kick,
// and the second must not count for the team that kicks next.
TEST_F(ShootoutTest, ASecondOutcomeOfTheSameKickCountsForNothing) {
    Seconds(2.5f);
    P().OnEnemySavedGoal();
    P().OnGoalScored(false);
    P().OnOutofBounds();
    EXPECT_EQ(P().penaltyPlayerScore, (std::vector<int>{-1, 0, 0, 0, 0}));
    // The turn has already passed to Uruguay when the two extra outcomes arrive. Without the
    // guard, the goal would land in this row.
    EXPECT_EQ(P().penaltyEnemyScore, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(P().penaltyPlayerGoalsCount + P().penaltyEnemyGoalsCount, 0);
    EXPECT_FALSE(P().isPlayerPenaltyTurn);
    const int loads = Logged("LoadPenaltyLevel");
    ToNextKick();
    EXPECT_EQ(Logged("LoadPenaltyLevel"), loads + 1) << "one next kick";
    EXPECT_FALSE(P().isPlayerPenaltyTurn) << "and it is Uruguay's";
    EXPECT_TRUE(P().isKickOpen);
}

TEST_F(ShootoutTest, TheOpponentShootsThreeAndAHalfToFiveEightSecondsAfterHisKickOpens) {
    float earliest = 10.0f;
    float latest = 0.0f;
    for (std::uint32_t seed = 0; seed < 16; ++seed) {
        ASSERT_TRUE(Open());
        // Seeded after Open, so the numbers drawn while the screen is built don't shift the
        // sequence under test.
        Random::Seed(seed);
        Seconds(2.5f);
        // Ends Korea's kick at once. The waits that follow add up to 5 s less one frame, and the
        // single frame after them must open the opponent's kick.
        P().OnOutofBounds();
        Seconds(2.5f);
        auto& taker = *P().shooterEnemyScript;
        Seconds(2.5f - 1.0f / 60.0f);
        EXPECT_FALSE(taker.isReadyToShoot) << "he waits for his kick to open";
        EXPECT_FLOAT_EQ(taker.angleTimer, 0.0f) << "and does not aim meanwhile";
        t().Frames(1);
        ASSERT_TRUE(P().isKickOpen);
        const int shotsBefore = Logged("Penalty Enemy Shoot Football");
        int frames = 0;
        // The cap of 400 frames is about 6.7 s, beyond the latest allowed shot, so a taker who
        // never shoots fails the upper bound instead of hanging the test.
        while (Logged("Penalty Enemy Shoot Football") == shotsBefore && frames < 400) {
            t().Frames(1);
            ++frames;
        }
        const float waited = static_cast<float>(frames) / 60.0f;
        EXPECT_GE(waited, 3.5f) << seed;
        // Whole frames are counted, so a shot due between two frames is seen up to 1/60 s late.
        EXPECT_LE(waited, 5.8f + 1.0f / 60.0f) << seed;
        earliest = std::min(earliest, waited);
        latest = std::max(latest, waited);
    }
    EXPECT_LT(earliest, 4.0f) << "the wait is drawn anew";
    EXPECT_GT(latest, 5.2f);
}

// The figures' looks while the ball flies. The player's swipe kicks without telling his taker
// (no field-match controller here), so only the opponent's taker plays his kick.
TEST_F(ShootoutTest, TheOpponentsTakerPlaysHisKickAtHisShotAndTheKeeperRunsHisLine) {
    auto state = [&](const char* figure) {
        return t().engine().Find(figure)->GetComponent<Animator>()->CurrentStateName();
    };
    const char* keeper = "Levels/PlayerPenaltyLevel/Enemies/Keeper/Figure";
    const char* playersTaker = "Levels/PlayerPenaltyLevel/Players/Taker/Figure";
    const char* opponentsTaker = "Levels/EnemyPenaltyLevel/Enemies/Taker/Figure";
    FootBallScript& ball = *P().football;
    Seconds(2.5f);
    ASSERT_TRUE(P().isKickOpen);
    EXPECT_EQ(state(keeper), "run");
    InputState& next = t().backend().NextInput();
    next.pointerPosition = {360, 1150};
    // Press, move and release go in on successive frames, because a swipe is read from how the
    // pointer changes between frames. It runs from (360, 1150) to (330, 950).
    next.pointerPressed = next.pointerHeld = true;
    t().Frames(1);
    t().backend().NextInput().pointerPosition = {330, 950};
    t().Frames(1);
    t().backend().NextInput().pointerReleased = true;
    t().backend().NextInput().pointerHeld = false;
    t().Frames(2);
    ASSERT_TRUE(ball.isBallInMotion) << "the swipe shot";
    EXPECT_EQ(state(playersTaker), "idle");
    EXPECT_EQ(state(keeper), "run");

    Seconds(0.5f);
    // The shot may already have ended in an outcome of its own. If not, the kick is closed by hand
    // so that the opponent's turn comes either way.
    if (P().isKickOpen) P().OnOutofBounds();
    ToNextKick();
    ASSERT_FALSE(P().isPlayerPenaltyTurn);
    int frames = 0;
    while (!ball.isBallInMotion && frames < 400) {
        EXPECT_EQ(state(opponentsTaker), "idle");
        t().Frames(1);
        ++frames;
    }
    ASSERT_TRUE(ball.isBallInMotion) << "he shot";
    // The figure's state changes a frame after the ball starts to move, so checking at once would
    // still find "idle".
    t().Frames(1);
    EXPECT_EQ(state(opponentsTaker), "kick") << "from the frame after his shot";
    Seconds(0.55f);
    EXPECT_EQ(state(opponentsTaker), "idle") << "the clip's end sets him back";
}

TEST_F(ShootoutTest, BothWaysOutLowerTheShootOutFlag) {
    struct Case {
        void (PenaltyGameManager::*leave)();
        bool qualified;
        const char* screen;
    };
    const Case cases[] = {
        {&PenaltyGameManager::GotoMatchSelectScreen, true, "MatchSelectKOScreen"},
        {&PenaltyGameManager::GotoMatchSelectScreen, false, "MatchSelectScreen"},
        {&PenaltyGameManager::SwitchToMatchResultsScreen, true, "MatchResultsScreen"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Open());
        // The same exit leads to two screens, depending on this key. It is changed after Open, so
        // the manager has to read it when leaving.
        if (!c.qualified) t().SetInt("playerqualifiedgroupstages", 0);
        SaveGameData::isPenaltyShootout = true;
        (P().*c.leave)();
        EXPECT_FALSE(SaveGameData::isPenaltyShootout) << c.screen;
        // The flag must be down as soon as the call returns, while the new screen is given one
        // frame to appear.
        t().Frames(1);
        EXPECT_EQ(t().Screen(), c.screen);
    }
}

}  // namespace
}  // namespace kickvale
