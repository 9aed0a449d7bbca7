/*
 * Sets up a saved career, opens a screen and checks what the match controller makes of it: the
 * order of layouts, the opponent's score, the clock, the active team-mate and where its controls
 * lead. The tests of layout order and special teams call static functions and need no screen. The
 * rest go through ControllerTest, where saved values must be set before Open because the match
 * takes its stage from them, and Frames then moves time on. The random seed and SaveGameData's
 * fields are shared state, so tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "career/SaveGameData.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "support/GameScreens.h"

namespace kickvale {
namespace {

// In each order listed for two or more layouts, the highest index n - 1 stands at position n - 2:
// for four layouts, 3 is at position 2 in both. A single layout has nowhere else to go and stays.
TEST(LevelOrder, NoLayoutKeepsItsPlaceAndTheOneBeforeLastIsAlwaysSecondToLast) {
    struct Case {
        int n;
        std::set<std::vector<int>> orders;
    };
    const Case cases[] = {
        {0, {{}}}, {1, {{0}}}, {2, {{1, 0}}}, {3, {{1, 2, 0}}}, {4, {{1, 2, 3, 0}, {2, 0, 3, 1}}},
    };
    for (const Case& c : cases) {
        std::set<std::vector<int>> seen;
        // The seeds are fixed, so the result repeats. Comparing whole sets checks both ways: an
        // order outside the list fails, and so does a listed one that fifty seeds never bring.
        for (std::uint32_t seed = 0; seed < 50; ++seed) {
            Random::Seed(seed);
            std::vector<int> order(static_cast<std::size_t>(c.n));
            for (int i = 0; i < c.n; ++i) order[static_cast<std::size_t>(i)] = i;
            GameManager::ShuffleLevelOrder(order);
            seen.insert(order);
        }
        EXPECT_EQ(seen, c.orders) << c.n << " layouts";
    }
}

// Asks from -1 up to 24, past the listed ids on both sides, so an id out of range has to answer no
// as well.
TEST(SpecialTeams, AreTheEightOfTheList) {
    std::vector<int> special;
    for (int id = -1; id <= 24; ++id) {
        if (GameManager::IsSpecialTeam(id)) special.push_back(id);
    }
    EXPECT_EQ(special, (std::vector<int>{1, 3, 10, 14, 15, 17, 19, 21}));
}

class ControllerTest : public ::testing::Test {
protected:
    testing::GameScreens& t() { return *screens_; }
    // The new GameScreens is built before the old one is destroyed, so the two overlap for a
    // moment. References taken from t() or Manager() before this call must not be used after it.
    void Reset() { screens_ = std::make_unique<testing::GameScreens>(); }
    // Looks the manager up on every call, because changing the screen can replace it. A match
    // screen has to be open, as the pointer is dereferenced unchecked.
    GameManager& Manager() { return *t().First<GameManager>(); }
    std::string Clock() {
        return t().engine().Find("Canvas/TopBar/Clock/Time")->GetComponent<Text>()->text;
    }
    std::unique_ptr<testing::GameScreens> screens_ = std::make_unique<testing::GameScreens>();
};

TEST_F(ControllerTest, TheOpponentsScoreIsFixedByTheStage) {
    struct Case {
        int played;
        const char* stage;  // nullptr: group stage
        std::set<int> scores;
    };
    // In the group stage the score is the matches played plus one, so 2 played gives 3. A knockout
    // stage draws one of two neighbouring scores, and twelve seeds must show both. The stage
    // "ko32" gives 0.
    const Case cases[] = {
        {0, nullptr, {1}},           {1, nullptr, {2}},      {2, nullptr, {3}},
        {3, "ko16", {1, 2}},         {3, "ko8", {1, 2}},     {3, "kosemi", {2, 3}},
        {3, "koloserfinal", {2, 3}}, {3, "kofinal", {3, 4}}, {3, "ko32", {0}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (std::uint32_t seed = 0; seed < 12; ++seed) {
            Reset();
            t().SetInt("numgroupmatchesplayed", c.played);
            if (c.stage) {
                t().SetInt("playerqualifiedgroupstages", 1);
                t().SetString("playerkostage", c.stage);
            }
            // Seeded right before Open, so that the draw made while the match opens depends on the
            // seed and on nothing drawn earlier.
            Random::Seed(seed);
            ASSERT_TRUE(t().Open("PuzzleGameplay"));
            seen.insert(Manager().oppositeScore);
        }
        EXPECT_EQ(seen, c.scores) << (c.stage ? c.stage : "group") << " " << c.played;
        EXPECT_EQ(t().engine().Find("Canvas/TopBar/Score")->GetComponent<Text>()->text,
                  "0 " + std::to_string(Manager().oppositeScore));
    }
}

TEST_F(ControllerTest, TheClockShowsTheFullTimeUntilPlayThenRollsIntoTheFirstMinute) {
    t().SetInt("numgroupmatchesplayed", 1);
    ASSERT_TRUE(t().Open("PuzzleGameplay"));
    EXPECT_EQ(Clock(), "24:0");
    // Open has already run one frame, so 179 more reach the 180th and the next one is the 181st.
    t().Frames(179);  // "Match Start!" ends at the end of the 181st frame
    EXPECT_FALSE(Manager().isGameStarted);
    t().Frames(1);
    EXPECT_TRUE(Manager().isGameStarted);
    EXPECT_EQ(Clock(), "24:0");
    // The first frame of play takes one from the minutes and shows 60 seconds, and the next shows
    // 59. Seconds are written without a leading zero, hence "24:0".
    t().Frames(1);
    EXPECT_EQ(Clock(), "23:60");
    t().Frames(1);
    EXPECT_EQ(Clock(), "23:59");
}

TEST_F(ControllerTest, EveryOtherTeamMateCanTakeTheBallOnceOneIsActive) {
    // A knockout layout of four team-mates.
    t().SetInt("numgroupmatchesplayed", 3);
    t().SetInt("playerqualifiedgroupstages", 1);
    GameManager::openingLayoutForTools = "Knockout02";
    ASSERT_TRUE(t().Open("PuzzleGameplay"));
    t().Frames(1);
    GameManager& manager = Manager();
    ASSERT_EQ(manager.players.size(), 4u);
    // Switches every collider off first, so one found on afterwards can only have been enabled by
    // SetPlayerID.
    for (PlayerScript* player : manager.players) player->EnableCollider(false);
    manager.SetPlayerID(2);
    EXPECT_EQ(manager.currentPlayerId, 2);
    for (int i = 0; i < 4; ++i) {
        PlayerScript& player = *manager.players[static_cast<std::size_t>(i)];
        EXPECT_EQ(player.playerID, i);
        EXPECT_EQ(player.Object().GetComponent<CircleCollider2D>()->IsEnabled(), i != 2) << i;
        EXPECT_FLOAT_EQ(player.rightLegSprite->color.a, i == 2 ? 0.7f : 1.0f) << i;
    }
}

TEST_F(ControllerTest, ThePauseScreensControlsAndThePanelsNextLeadOn) {
    struct Case {
        const char* operation;
        bool qualified;
        bool penalties;
        const char* screen;
        bool penaltiesAfter;
    };
    const Case cases[] = {
        {"RestartGame", false, true, "PuzzleGameplay", false},
        {"GotoMatchSelectScreen", false, false, "MatchSelectScreen", false},
        {"GotoMatchSelectScreen", true, true, "MatchSelectKOScreen", false},
        {"SwitchToMatchResultsScreen", true, true, "PenaltyGameplay", true},
        {"SwitchToMatchResultsScreen", true, false, "MatchResultsScreen", false},
        {"SwitchToMatchResultsScreen", false, false, "MatchResultsScreen", false},
    };
    for (const Case& c : cases) {
        Reset();
        t().SetInt("numgroupmatchesplayed", c.qualified ? 3 : 1);
        if (c.qualified) t().SetInt("playerqualifiedgroupstages", 1);
        ASSERT_TRUE(t().Open("PuzzleGameplay"));
        // Set after Open so that they describe the match at the moment the control is used,
        // whatever opening it did to these static fields.
        SaveGameData::isPenaltyShootout = c.penalties;
        SaveGameData::playerTeamScore = 2;
        SaveGameData::oppositeTeamScore = 1;
        const std::string operation = c.operation;
        if (operation == "RestartGame") Manager().RestartGame();
        if (operation == "GotoMatchSelectScreen") Manager().GotoMatchSelectScreen();
        if (operation == "SwitchToMatchResultsScreen") Manager().SwitchToMatchResultsScreen();
        // The new screen is in place only after a frame has run, so the checks wait for one.
        t().Frames(1);
        EXPECT_EQ(t().Screen(), c.screen) << c.operation;
        EXPECT_EQ(SaveGameData::isPenaltyShootout, c.penaltiesAfter) << c.operation;
        EXPECT_EQ(SaveGameData::playerTeamScore, operation == "RestartGame" ? 0 : 2) << c.operation;
        // Restarting or leaving must not count the match as played, so the saved number stays as
        // it was set.
        if (operation != "SwitchToMatchResultsScreen") {
            EXPECT_EQ(t().Int("numgroupmatchesplayed"), c.qualified ? 3 : 1) << "nothing recorded";
        }
    }
}

}  // namespace
}  // namespace kickvale
