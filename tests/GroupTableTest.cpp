/*
 * Drives the group table screen with made-up careers and checks what it shows and stores. The
 * fixture writes the player's team, the matches played and the standings into the store, and only
 * then opens the screen, which works from those values. Teams are numbered in blocks of four, so
 * an id divided by four gives the group and the remainder gives the position in it. The tests
 * cover sorting, the next fixtures, elimination, the draw for the round of 16 and where the
 * buttons lead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameScreens.h"
#include "tournament/MatchSelectScreenScript.h"
#include "tournament/TeamRowPanelScript.h"

namespace kickvale {
namespace {

struct Standing {
    int points = 0;
    int goalDiff = 0;
};

class GroupTableTest : public ::testing::Test {
protected:
    testing::GameScreens& t() { return *screens_; }
    // The old screens are destroyed before new ones are built. Assigning the new object directly
    // would keep two sets alive at once.
    void Reset() {
        screens_.reset();
        screens_ = std::make_unique<testing::GameScreens>();
    }

    // A career of `player` with `played` group matches and the given standings of its group,
    // by group position.
    MatchSelectScreenScript* Open(int player, int played, const std::vector<Standing>& group = {}) {
        t().SetInt("playercreated", 1);
        t().SetInt("playerteamid", player);
        t().SetInt("numgroupmatchesplayed", played);
        // Integer division rounds down to the first id of the player's group: 13 / 4 * 4 = 12, so
        // the group is teams 12 to 15.
        const int first = player / 4 * 4;
        // An empty group writes no standings, so values stored by an earlier Open in the same test
        // stay as they are.
        for (std::size_t p = 0; p < group.size(); ++p) {
            const std::string team = "team" + std::to_string(first + static_cast<int>(p));
            t().SetInt(team + "pts", group[p].points);
            t().SetInt(team + "goaldiff", group[p].goalDiff);
        }
        // The store must be filled before this point, since opening the screen already sorts the
        // table and may make the draw. A failed open gives null, which callers must check.
        if (!t().Open("MatchSelectScreen")) return nullptr;
        return t().First<MatchSelectScreenScript>();
    }

    std::vector<int> Round16() {
        std::vector<int> slots;
        for (int i = 0; i < 16; ++i) slots.push_back(t().Int("ko16team" + std::to_string(i)));
        return slots;
    }

private:
    std::unique_ptr<testing::GameScreens> screens_ = std::make_unique<testing::GameScreens>();
};

TEST_F(GroupTableTest, SortsByPointsThenGoalDifferenceThenTeamId) {
    struct Case {
        const char* what;
        std::vector<Standing> group;
        std::vector<int> order;  // group positions, top first
    };
    // In the second case position 3 leads with 4 points. Positions 1 and 0 both have 3 and are
    // split by goal difference, 2 against -1, and position 2 is last, so the ids from the top are
    // 15, 13, 12, 14.
    const Case cases[] = {
        {"points only", {{0, 0}, {3, 0}, {6, 0}, {9, 0}}, {3, 2, 1, 0}},
        {"level points, better goal difference higher",
         {{3, -1}, {3, 2}, {0, 0}, {4, 0}},
         {3, 1, 0, 2}},
        {"level on both keep id order", {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, {0, 1, 2, 3}},
        {"goal difference below zero", {{0, -3}, {0, -1}, {0, -2}, {0, 0}}, {3, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        MatchSelectScreenScript* screen = Open(13, 1, c.group);
        ASSERT_NE(screen, nullptr);
        std::vector<int> expected;
        // Team 13 belongs to the group that starts at id 12, so adding 12 turns a group position
        // into a team id, and subtracting it below finds the standing again.
        for (int p : c.order) expected.push_back(12 + p);
        EXPECT_EQ(screen->pointsSortedTeamIDs, expected);

        ASSERT_EQ(screen->teamTableRows.size(), 4u);
        for (std::size_t row = 0; row < 4; ++row) {
            const int team = expected[row];
            const TeamRowPanelScript* r = screen->teamTableRows[row];
            EXPECT_EQ(r->teamShortNameText->text, screen->teamMgr->GetShortName(team));
            EXPECT_EQ(r->pointsText->text, std::to_string(c.group[team - 12].points));
            EXPECT_EQ(r->goalDiffText->text, std::to_string(c.group[team - 12].goalDiff));
            EXPECT_EQ(r->flagImage->sprite, screen->teamMgr->GetFlag(team));
            // Only the row of the player's own team carries the marker, wherever sorting has put
            // it.
            EXPECT_EQ(r->playerIndicatorImage->Object().ActiveSelf(), team == 13) << row;
        }
    }
}

TEST_F(GroupTableTest, NamesTheNextRoundAndTheOpponent) {
    // Player at group position 2 (team 10, group C): round r plays (0,1)(2,3), (0,2)(1,3),
    // (0,3)(1,2).
    struct Case {
        int played;
        int fixture1[2];
        int fixture2[2];
        int opponent;
    };
    const Case cases[] = {
        {0, {8, 9}, {10, 11}, 11},
        {1, {8, 10}, {9, 11}, 8},
        {2, {8, 11}, {9, 10}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        // This static outlives each opened screen. Setting it to -1, which is no team, proves that
        // the opponent checked below was written by this opening and not by the previous case.
        SaveGameData::oppositeTeamID = -1;
        MatchSelectScreenScript* screen = Open(10, c.played);
        ASSERT_NE(screen, nullptr);
        TeamManager& names = *screen->teamMgr;
        EXPECT_EQ(screen->NextMatch1Text->text, names.GetShortName(c.fixture1[0]) + "   vs   " +
                                                    names.GetShortName(c.fixture1[1]));
        EXPECT_EQ(screen->NextMatch2Text->text, names.GetShortName(c.fixture2[0]) + "   vs   " +
                                                    names.GetShortName(c.fixture2[1]));
        EXPECT_EQ(SaveGameData::oppositeTeamID, c.opponent);
        EXPECT_EQ(screen->groupTitleText->text, "GROUP C");
        EXPECT_TRUE(screen->NextMatchButton->ActiveSelf());
        // With fewer than three matches played the group is unfinished, so no draw may be stored
        // yet.
        EXPECT_FALSE(t().engine().Store().HasKey("ko16team0"));
    }
}

TEST_F(GroupTableTest, ThirdPlaceIsOutAndNothingIsStored) {
    t().SetInt("playercreated", 1);
    const auto before = t().engine().Store().Dump();
    // Team 2 has 3 points behind 9 and 6, which makes it third with all three matches played.
    MatchSelectScreenScript* screen = Open(2, 3, {{9, 5}, {6, 2}, {3, 0}, {0, -7}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->NextMatchTitleText->text, "You are out. Better luck next time.");
    EXPECT_FALSE(screen->NextMatchButton->ActiveSelf());
    EXPECT_EQ(screen->NextMatch1Text->text, "");
    EXPECT_EQ(screen->NextMatch2Text->text, "");
    EXPECT_EQ(t().Int("playerqualifiedgroupstages"), 0);
    // Asking whether the key exists tells "not stored" apart from a stored team 0.
    EXPECT_FALSE(t().engine().Store().HasKey("ko16team0"));
    EXPECT_FALSE(t().engine().Store().HasKey("playerkostage"));
}

// The draw of the round of 16, for a player in every group and many seeds.
TEST_F(GroupTableTest, RoundOf16DrawTakesTopTwoAndFourThreesAndOneTwo) {
    std::map<int, int> twoSenderRank;  // rank among the other groups -> draws
    int draws = 0;
    for (int group = 0; group < 6; ++group) {
        // Positions 3 and 1 top the group, so the top two are not simply the lowest ids.
        const int player = 4 * group + 1;
        Reset();
        // Seeds of their own for each group: the same seeds would repeat the same draws.
        const std::uint32_t firstSeed = 1000u * static_cast<std::uint32_t>(group);
        // Opening the screen makes the first draw, so the generator must be seeded before it.
        Random::Seed(firstSeed);
        MatchSelectScreenScript* screen = Open(player, 3, {{0, 0}, {6, 1}, {3, 0}, {9, 4}});
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->NextMatchTitleText->text, "Qualified to Knock Out 16");
        for (std::uint32_t seed = firstSeed; seed < firstSeed + 100; ++seed) {
            SCOPED_TRACE(::testing::Message() << "group " << group << " seed " << seed);
            if (seed > firstSeed) {
                // Cleared so that the check for 1 below speaks of this draw and not of the one
                // before. Later seeds draw again on the same screen, which avoids opening it 600
                // times.
                t().SetInt("playerqualifiedgroupstages", 0);
                Random::Seed(seed);
                screen->SetupKO16Teams();
            }
            ++draws;
            const std::vector<int> slots = Round16();
            // A set drops duplicates, so 16 members mean no team was drawn twice.
            ASSERT_EQ(std::set<int>(slots.begin(), slots.end()).size(), 16u);
            EXPECT_EQ(t().Int("playerqualifiedgroupstages"), 1);
            EXPECT_EQ(t().engine().Store().GetString("playerkostage"), "ko16");

            std::map<int, std::set<int>> byGroup;  // group -> positions sent
            // Sixteen places add up as 2 from the player's group, 3 from each of four other groups
            // and 2 from the last one: 2 + 12 + 2.
            for (int id : slots) byGroup[id / 4].insert(id % 4);
            EXPECT_EQ(byGroup[group], (std::set<int>{1, 3})) << "exactly the top two";
            int threes = 0;
            int twoRank = -1;
            int rank = 0;
            for (int g = 0; g < 6; ++g) {
                // The player's group is skipped without advancing rank, so rank runs from 0 to 4
                // over the others. With the player in group 2, group 3 has rank 2.
                if (g == group) continue;
                const std::set<int>& sent = byGroup[g];
                // What the tournament shuffle allows: position 2 always goes through.
                if (sent.size() == 3) {
                    ++threes;
                    EXPECT_TRUE(sent == (std::set<int>{1, 2, 3}) ||
                                sent == (std::set<int>{0, 2, 3}));
                } else {
                    ASSERT_EQ(sent.size(), 2u);
                    EXPECT_TRUE(sent == (std::set<int>{1, 2}) || sent == (std::set<int>{0, 2}));
                    twoRank = rank;
                }
                ++rank;
            }
            // Five other groups with four sending three leave exactly one that sends two, and
            // twoRank holds its rank.
            EXPECT_EQ(threes, 4);
            ++twoSenderRank[twoRank];
        }
    }
    // The first other group whose draw (one in six of [0, 6) twice over) says two sends two,
    // else the last: 1/3, 2/9, 4/27, 8/81, 16/81.
    const double expected[5] = {1.0 / 3, 2.0 / 9, 4.0 / 27, 8.0 / 81, 16.0 / 81};
    // Each group reached has a one in three chance of being the one, so rank 1 gets 2/3 * 1/3 =
    // 2/9, and the last takes the remaining (2/3)^4 = 16/81. There are 600 draws, so 0.06 allows
    // 36 either way: rank 0 expects 200 and may lie between 164 and 236.
    for (int rank = 0; rank < 5; ++rank) {
        EXPECT_NEAR(static_cast<double>(twoSenderRank[rank]) / draws, expected[rank], 0.06)
            << "rank " << rank;
    }
}

TEST_F(GroupTableTest, SeededDrawRepeatsAndIsMadeOnce) {
    const std::vector<Standing> group{{9, 3}, {6, 1}, {3, -1}, {0, -3}};
    Random::Seed(2024);
    ASSERT_NE(Open(0, 3, group), nullptr);
    const std::vector<int> first = Round16();

    // New screens, so that the equal result comes from the equal seed and not from slots kept by
    // the first career.
    Reset();
    Random::Seed(2024);
    ASSERT_NE(Open(0, 3, group), nullptr);
    EXPECT_EQ(Round16(), first);

    // Once the career has moved on, coming back to the table must not draw again.
    t().SetString("playerkostage", "ko8");
    // A different seed makes a repeated draw likely to change the slots. A draw also stores the
    // stage "ko16", so finding "ko8" afterwards is a second sign that none took place.
    Random::Seed(7);
    MatchSelectScreenScript* again = Open(0, 3, group);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Round16(), first);
    EXPECT_EQ(t().engine().Store().GetString("playerkostage"), "ko8");
}

TEST_F(GroupTableTest, NextLeadsToTheSplashUntilTheDrawThenToTheBracket) {
    struct Case {
        int played;
        std::vector<Standing> group;
        const char* screen;
    };
    // The last two cases have the player second with 6 points. After two matches the button still
    // leads to the splash, and only the third match opens the bracket.
    const Case cases[] = {
        {0, {}, "MatchSplashScreen"},
        {2, {{0, 0}, {6, 1}, {3, 0}, {0, 0}}, "MatchSplashScreen"},
        {3, {{9, 4}, {6, 1}, {3, 0}, {0, 0}}, "MatchSelectKOScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        Reset();
        MatchSelectScreenScript* screen = Open(1, c.played, c.group);
        ASSERT_NE(screen, nullptr);
        screen->GotoMatchSplashScreen();
        // A frame is run before the check so that the change of screen can take effect.
        t().Frames(1);
        EXPECT_EQ(t().Screen(), c.screen);
    }
    Reset();
    ASSERT_NE(Open(1, 0), nullptr);
    t().Back();
    EXPECT_EQ(t().Screen(), "MenuScreen");
}

}  // namespace
}  // namespace kickvale
