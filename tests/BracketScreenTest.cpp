/*
 * Opens the knockout selection screen on prepared career settings and checks its title, its rows
 * and the opponent it picks. Slots writes the teams of a round and Open writes the player's
 * progress before loading the screen, so Slots has to come first. Row translates the displayed
 * short names back into team ids, which lets expectations be plain numbers. The chosen opponent is
 * read from SaveGameData::oppositeTeamID, a static that outlives each screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameScreens.h"
#include "tournament/KnockoutMatchScreen.h"
#include "tournament/MatchResultUI.h"

namespace kickvale {
namespace {

class BracketScreenTest : public ::testing::Test {
protected:
    testing::GameScreens& t() { return *screens_; }
    void Reset() {
        // Destroys the old set before building the new one; a plain assignment would have both
        // alive for a moment.
        screens_.reset();
        screens_ = std::make_unique<testing::GameScreens>();
    }
    // Returns null when the screen does not open, so callers assert on the result before using it.
    KnockoutMatchScreen* Open(int player, const std::string& stage) {
        t().SetInt("playercreated", 1);
        t().SetInt("playerteamid", player);
        t().SetInt("numgroupmatchesplayed", 3);
        t().SetInt("playerqualifiedgroupstages", 1);
        t().SetString("playerkostage", stage);
        if (!t().Open("MatchSelectKOScreen")) return nullptr;
        return t().First<KnockoutMatchScreen>();
    }
    // The index in the list becomes the key's suffix: "ko8team" with {1, 2} stores ko8team0 = 1
    // and ko8team1 = 2.
    void Slots(const std::string& prefix, const std::vector<int>& teams) {
        for (std::size_t i = 0; i < teams.size(); ++i) {
            t().SetInt(prefix + std::to_string(i), teams[i]);
        }
    }
    // The teams a row shows, or {-1, -1} when it is hidden.
    std::vector<int> Row(KnockoutMatchScreen& screen, std::size_t row) {
        MatchResultUI* r = screen.matchRows[row];
        if (!r->Object().ActiveSelf()) return {-1, -1};
        TeamManager& names = *r->TeamMgr;
        std::vector<int> ids;
        for (const std::string* text : {&r->Team1Txt->text, &r->Team2Txt->text}) {
            int id = -1;
            for (int i = 0; i < 24; ++i) {
                if (names.GetShortName(i) == *text) id = i;
            }
            ids.push_back(id);
        }
        // The flag is compared with that of the id found from the name, so a row pairing the right
        // name with the wrong flag fails.
        EXPECT_EQ(r->Team1Flag->sprite, names.GetFlag(ids[0]));
        EXPECT_EQ(r->Team2Flag->sprite, names.GetFlag(ids[1]));
        return ids;
    }

private:
    std::unique_ptr<testing::GameScreens> screens_ = std::make_unique<testing::GameScreens>();
};

TEST_F(BracketScreenTest, RoundOf16PutsThePlayersTieFirstAndTheRestInOrder) {
    // Slot s holds team 23 - s; the player (team 14) stands in slot 9.
    std::vector<int> slots;
    for (int s = 0; s < 16; ++s) slots.push_back(23 - s);
    Slots("ko16team", slots);
    // Clears what an earlier test may have left, so the later value can only come from this
    // screen.
    SaveGameData::oppositeTeamID = -1;
    KnockoutMatchScreen* screen = Open(14, "ko16");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->KOTitleText->text, "Knockout 16");
    EXPECT_EQ(SaveGameData::oppositeTeamID, 15);
    ASSERT_GE(screen->matchRows.size(), 8u);
    // Slots pair up as 0-1, 2-3 and so on, so slot 9 plays slot 8, which holds 23 - 8 = 15. The
    // player's tie moves to the top but keeps its slot order, with 15 first.
    EXPECT_EQ(Row(*screen, 0), (std::vector<int>{15, 14}));
    // First slots of the other seven ties; 8 is absent because it belongs to the player's. Row 5,
    // for example, starts at slot 10 and shows teams 13 and 12.
    const int others[7] = {0, 2, 4, 6, 10, 12, 14};
    for (std::size_t row = 1; row < 8; ++row) {
        const int s = others[row - 1];
        EXPECT_EQ(Row(*screen, row), (std::vector<int>{23 - s, 22 - s})) << row;
    }
    // The score labels keep the scene's text: the ties are still to be played.
    const std::string score = screen->matchRows[1]->ScoreTxt->text;
    EXPECT_EQ(screen->matchRows[2]->ScoreTxt->text, score);
    EXPECT_TRUE(t().engine().GetBackend().Banner().IsShown());
}

TEST_F(BracketScreenTest, EachRoundHasItsTitleRowsAndOpponent) {
    struct Case {
        const char* stage;
        const char* title;
        std::vector<std::vector<int>> rows;  // shown rows in order; the rest hidden
        int opponent;
    };
    // The player is team 3 throughout. In ko8 it stands in slot 2, so {3, 7} jumps ahead of {1,
    // 2}; in kosemi it stands in slot 3 and the opponent is the team listed before it. For the
    // last two stages the other deciding match fills the second row.
    const Case cases[] = {
        {"ko8", "Quarter Finals", {{3, 7}, {1, 2}, {11, 15}, {19, 23}}, 7},
        {"kosemi", "Semi Finals", {{6, 3}, {1, 2}}, 6},
        {"kofinal", "Finals", {{3, 20}, {8, 9}}, 20},
        {"koloserfinal", "Playoff for 3rd place", {{3, 10}, {5, 12}}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Reset();
        // Every round's slots are filled whatever the stage, so the screen has to choose by stage
        // and not by which keys exist.
        Slots("ko8team", {1, 2, 3, 7, 11, 15, 19, 23});
        Slots("kosemiteam", {1, 2, 6, 3});
        // The player's team has to be in the match its stage names, so the two pairs change with
        // the case.
        const bool final = std::string(c.stage) == "kofinal";
        Slots("kofinalteam", final ? std::vector<int>{3, 20} : std::vector<int>{5, 12});
        Slots("koloserfinalteam", final ? std::vector<int>{8, 9} : std::vector<int>{3, 10});
        KnockoutMatchScreen* screen = Open(3, c.stage);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->KOTitleText->text, c.title);
        EXPECT_EQ(SaveGameData::oppositeTeamID, c.opponent);
        for (std::size_t row = 0; row < screen->matchRows.size(); ++row) {
            const std::vector<int> expected =
                row < c.rows.size() ? c.rows[row] : std::vector<int>{-1, -1};
            EXPECT_EQ(Row(*screen, row), expected) << row;
        }
    }
}

TEST_F(BracketScreenTest, UnknownStageHidesEveryRowAndKeepsTheTitle) {
    t().SetInt("playerteamid", 3);
    t().SetString("playerkostage", "kofailed");
    // Loaded directly instead of through Open, so the scene's own title can be read before the
    // first frame runs.
    ASSERT_TRUE(t().engine().LoadScreenNow("MatchSelectKOScreen"));
    KnockoutMatchScreen* screen = t().First<KnockoutMatchScreen>();
    ASSERT_NE(screen, nullptr);
    const std::string sceneTitle = screen->KOTitleText->text;
    t().Frames(1);
    EXPECT_EQ(screen->KOTitleText->text, sceneTitle);
    for (const MatchResultUI* row : screen->matchRows) EXPECT_FALSE(row->Object().ActiveSelf());
}

TEST_F(BracketScreenTest, PlayGoesToTheSplashAndBackToTheMenu) {
    Slots("ko8team", {1, 2, 3, 7, 11, 15, 19, 23});
    KnockoutMatchScreen* screen = Open(3, "ko8");
    ASSERT_NE(screen, nullptr);
    screen->GotoMatchSplashScreen();
    // The change of screen is checked after a frame, not straight after the call.
    t().Frames(1);
    EXPECT_EQ(t().Screen(), "MatchSplashScreen");

    ASSERT_NE(Open(3, "ko8"), nullptr);
    t().Back();
    EXPECT_EQ(t().Screen(), "MenuScreen");
}

}  // namespace
}  // namespace kickvale
