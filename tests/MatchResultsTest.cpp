/*
 * Plays out match results on the results screen and checks what it stores, shows and leads to, in
 * the group stage, the knockout rounds and the two closing matches. A test first writes a career
 * into the store, then hands over the score through the static SaveGameData fields and opens the
 * screen; opening it already records the player's match and simulates the others. The test reads
 * back the store, the rows and, in one place, the log, then continues to see which screen follows.
 * Tests of the random draws loop over fixed seeds, so a failing seed can be run again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "career/SaveGameData.h"
#include "career/TeamManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/GameScreens.h"
#include "tournament/MatchResultScript.h"
#include "tournament/MatchResultUI.h"

namespace kickvale {
namespace {

// gtest builds a new fixture, and with it new GameScreens, for each test. A test that loops over
// cases has to call Reset() itself, or the points, slots and stage stored by one case would carry
// into the next.
class MatchResultsTest : public ::testing::Test {
protected:
    testing::GameScreens& t() { return *screens_; }
    // The old GameScreens is destroyed before the new one is built; assigning straight from
    // make_unique would have both alive for a moment. A screen pointer taken earlier belongs to
    // the old object and must not be used after this.
    void Reset() {
        screens_.reset();
        screens_ = std::make_unique<testing::GameScreens>();
    }

    // Has to run before Results(), because the screen uses the stored career while it opens.
    void Career(int player) {
        t().SetInt("playercreated", 1);
        t().SetInt("playerteamid", player);
    }
    // A knockout career at `stage` whose slots under `prefix` hold `teams`.
    void Knockout(int player, const std::string& stage, const std::string& prefix,
                  const std::vector<int>& teams) {
        Career(player);
        // Three group matches played and the qualified flag put the career past the group stage,
        // so that the stage name decides which round gets scored.
        t().SetInt("numgroupmatchesplayed", 3);
        t().SetInt("playerqualifiedgroupstages", 1);
        t().SetString("playerkostage", stage);
        Slots(prefix, teams);
    }
    // Numbers the keys from zero: prefix "ko8team" with {3, 7} sets ko8team0 to 3 and ko8team1 to
    // 7. In a knockout round slots 2k and 2k+1 form one tie. An empty list writes nothing.
    void Slots(const std::string& prefix, const std::vector<int>& teams) {
        for (std::size_t i = 0; i < teams.size(); ++i) {
            t().SetInt(prefix + std::to_string(i), teams[i]);
        }
    }
    std::vector<int> ReadSlots(const std::string& prefix, int count) {
        std::vector<int> slots;
        for (int i = 0; i < count; ++i) slots.push_back(t().Int(prefix + std::to_string(i)));
        return slots;
    }
    // Goals are given from the player's side, whichever slot the player has. The three fields are
    // set before Open() because the result is already recorded when it returns. Yields nullptr
    // when the screen does not open, so callers assert on the pointer before using it.
    MatchResultScript* Results(int playerGoals, int opponentGoals, int opponent) {
        SaveGameData::playerTeamScore = playerGoals;
        SaveGameData::oppositeTeamScore = opponentGoals;
        SaveGameData::oppositeTeamID = opponent;
        if (!t().Open("MatchResultsScreen")) return nullptr;
        return t().First<MatchResultScript>();
    }
    // One frame runs between the request and the reading, so the name returned is that of the
    // screen after the change. The pointer belongs to the screen being left; make this call its
    // last use.
    std::string Continue(MatchResultScript* screen) {
        screen->GotoMatchSelectScreenOrKnockOut();
        t().Frames(1);
        return t().Screen();
    }
    static bool Shown(const MatchResultUI* row) { return row->Object().ActiveSelf(); }
    std::string Name(int id) { return t().First<TeamManager>()->GetShortName(id); }

    // Index of the first log line starting with text, from `from`; -1 when none.
    static long LogIndex(const std::string& text, std::size_t from = 0) {
        for (std::size_t i = from; i < Log::LineCount(); ++i) {
            const std::string* line = Log::LineAt(i);
            // Searching backwards from position 0 can match at the start of the line only, which
            // makes this a prefix test.
            if (line && line->rfind(text, 0) == 0) return static_cast<long>(i);
        }
        return -1;
    }

private:
    std::unique_ptr<testing::GameScreens> screens_ = std::make_unique<testing::GameScreens>();
};

// ---- group stage ----

TEST_F(MatchResultsTest, GroupMatchIsRecordedWithTheOtherFixtureOfTheRound) {
    struct Case {
        int player, played, opponent, p, o;
        // The two teams left over in the player's group, in the order their row shows them. Groups
        // are runs of four ids: with 5 against 4 in the group 4 to 7, the pair left is 6 and 7.
        int simulated[2];
        bool playerFirst;  // the player's pair comes first in the round
        // A win is worth 3 points, a draw 1 and a loss 0, so the opponent's values mirror the
        // player's: 2-1 gives 3 and 0, 1-1 gives 1 each with no loss counted.
        int points, wins, loses, opponentPoints, opponentLoses;
    };
    const Case cases[] = {
        // Group B, position 1, first match: 4-5 is the player's, 6-7 simulated.
        {5, 0, 4, 2, 1, {6, 7}, true, 3, 1, 0, 0, 1},
        // Group C, position 3, second match: 8-10 simulated first, 9-11 the player's.
        {11, 1, 9, 1, 1, {8, 10}, false, 1, 0, 0, 1, 0},
        // Group A, position 0, third match, lost.
        {0, 2, 3, 0, 2, {1, 2}, true, 0, 0, 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        Reset();
        Career(c.player);
        t().SetInt("numgroupmatchesplayed", c.played);
        // The log is shared by all cases. Emptied here, it holds only this case's lines when the
        // saving order is checked below.
        Log::Clear();
        MatchResultScript* screen = Results(c.p, c.o, c.opponent);
        ASSERT_NE(screen, nullptr);
        const std::string me = "team" + std::to_string(c.player);
        const std::string them = "team" + std::to_string(c.opponent);
        EXPECT_EQ(t().Int(me + "pts"), c.points);
        EXPECT_EQ(t().Int(me + "wins"), c.wins);
        EXPECT_EQ(t().Int(me + "loses"), c.loses);
        EXPECT_EQ(t().Int(me + "goaldiff"), c.p - c.o);
        EXPECT_EQ(t().Int(them + "pts"), c.opponentPoints);
        EXPECT_EQ(t().Int(them + "loses"), c.opponentLoses);
        EXPECT_EQ(t().Int(them + "goaldiff"), c.o - c.p);
        EXPECT_EQ(t().Int("numgroupmatchesplayed"), c.played + 1);

        const MatchResultUI* own = screen->matchResults[0];
        EXPECT_TRUE(Shown(own));
        // A group row puts the player first even against a lower id: 5 against 4 reads "2  1".
        // Knockout rows follow slot order instead.
        EXPECT_EQ(own->Team1Txt->text, Name(c.player));
        EXPECT_EQ(own->Team2Txt->text, Name(c.opponent));
        EXPECT_EQ(own->ScoreTxt->text, std::to_string(c.p) + "  " + std::to_string(c.o));

        // The simulated fixture: its row and its standings agree.
        const MatchResultUI* other = screen->matchResults[1];
        EXPECT_TRUE(Shown(other));
        EXPECT_EQ(other->Team1Txt->text, Name(c.simulated[0]));
        EXPECT_EQ(other->Team2Txt->text, Name(c.simulated[1]));
        // Simulated goals are random, so they are read back from the row. Two spaces part the
        // numbers: in "2  1" the first space is at 1 and the last at 2, which cuts out "2" and
        // "1".
        const std::string& score = other->ScoreTxt->text;
        const int l = std::stoi(score.substr(0, score.find(' ')));
        const int r = std::stoi(score.substr(score.rfind(' ') + 1));
        const std::string a = "team" + std::to_string(c.simulated[0]);
        const std::string b = "team" + std::to_string(c.simulated[1]);
        EXPECT_EQ(t().Int(a + "goaldiff"), l - r);
        EXPECT_EQ(t().Int(b + "goaldiff"), r - l);
        // The store started empty of standings, so these totals come from this one match, although
        // the career says that earlier rounds were played.
        EXPECT_EQ(t().Int(a + "pts"), l > r ? 3 : l == r ? 1 : 0);
        EXPECT_EQ(t().Int(b + "pts"), r > l ? 3 : l == r ? 1 : 0);
        for (std::size_t row = 2; row < screen->matchResults.size(); ++row) {
            EXPECT_FALSE(Shown(screen->matchResults[row])) << row;
        }

        // Recorded in fixture order.
        const long playerLine = LogIndex("Team Data Saved ID" + std::to_string(c.player) + ",");
        const long otherLine =
            LogIndex("Team Data Saved ID" + std::to_string(c.simulated[0]) + ",");
        ASSERT_GE(playerLine, 0);
        ASSERT_GE(otherLine, 0);
        // One team stands for each pair. For player 11 the fixture 8-10 comes first, so the line
        // of 8 has to precede that of 11.
        EXPECT_EQ(playerLine < otherLine, c.playerFirst);

        EXPECT_EQ(Continue(screen), "MatchSelectScreen");
    }
}

TEST_F(MatchResultsTest, SimulatedGroupScoresRunFromNilNilToThreeAll) {
    std::set<std::string> scores;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        Reset();
        Career(5);
        // Seeded after the screens are built and right before the result screen opens, so that
        // nothing done during set-up can shift the sequence the scores are drawn from.
        Random::Seed(seed);
        MatchResultScript* screen = Results(1, 0, 4);
        ASSERT_NE(screen, nullptr);
        scores.insert(screen->matchResults[1]->ScoreTxt->text);
    }
    std::set<std::string> all;
    for (int l = 0; l < 4; ++l) {
        for (int r = 0; r < 4; ++r) all.insert(std::to_string(l) + "  " + std::to_string(r));
    }
    // Equal sets prove two things: no side scores more than 3, and all 16 combinations turn up
    // within the 300 seeds.
    EXPECT_EQ(scores, all);
}

// ---- knockout rounds ----

const std::vector<int> kRound16{0, 9, 4, 5, 8, 1, 12, 13, 16, 17, 20, 21, 2, 6, 10, 14};

// Player 9 has slot 1 and its opponent 0 has slot 0 of the first tie. The row keeps that order, so
// a 2-1 win for the player reads "1  2".
TEST_F(MatchResultsTest, RoundOf16WonFromTheOddSlot) {
    Knockout(9, "ko16", "ko16team", kRound16);
    // Set beforehand so that the check below shows the result screen clearing the flag.
    SaveGameData::isPenaltyShootout = true;
    MatchResultScript* screen = Results(2, 1, 0);
    ASSERT_NE(screen, nullptr);
    const MatchResultUI* own = screen->matchResults[0];
    EXPECT_EQ(own->Team1Txt->text, Name(0));
    EXPECT_EQ(own->Team2Txt->text, Name(9));
    EXPECT_EQ(own->ScoreTxt->text, "1  2");
    EXPECT_FALSE(SaveGameData::isPenaltyShootout);

    ASSERT_GE(screen->matchResults.size(), 8u);
    for (std::size_t row = 0; row < 8; ++row) EXPECT_TRUE(Shown(screen->matchResults[row]));

    const std::vector<int> next = ReadSlots("ko8team", 8);
    EXPECT_NE(std::find(next.begin(), next.end(), 9), next.end());
    // Looks for membership, not position, since the order of the winners is not what matters here.
    // If both teams of a tie were through, or neither, aIn would equal bIn.
    for (int k = 0; k < 8; ++k) {
        const int a = kRound16[2 * k];
        const int b = kRound16[2 * k + 1];
        const bool aIn = std::find(next.begin(), next.end(), a) != next.end();
        const bool bIn = std::find(next.begin(), next.end(), b) != next.end();
        EXPECT_NE(aIn, bIn) << "exactly one team of tie " << k;
    }
    EXPECT_EQ(t().engine().Store().GetString("playerkostage"), "ko8");
    EXPECT_EQ(t().Int("kofailed"), 0);
    EXPECT_EQ(Continue(screen), "MatchSelectKOScreen");
}

// Defeat ends the player's run but not the round: the opponent takes the place, the other ties are
// settled, and the stage advances while kofailed records the exit.
TEST_F(MatchResultsTest, RoundOf16LostStillMovesTheStageOn) {
    Knockout(9, "ko16", "ko16team", kRound16);
    MatchResultScript* screen = Results(0, 3, 0);
    ASSERT_NE(screen, nullptr);
    const std::vector<int> next = ReadSlots("ko8team", 8);
    EXPECT_EQ(std::find(next.begin(), next.end(), 9), next.end());
    EXPECT_NE(std::find(next.begin(), next.end(), 0), next.end());
    // Eight slots were read, so eight distinct values mean that no team holds two of them.
    EXPECT_EQ(std::set<int>(next.begin(), next.end()).size(), 8u);
    EXPECT_EQ(t().engine().Store().GetString("playerkostage"), "ko8");
    EXPECT_EQ(t().Int("kofailed"), 1);
    EXPECT_EQ(screen->buttonText->text, "Game Over");
    EXPECT_TRUE(screen->isPlayerFailedKO);
    EXPECT_EQ(Continue(screen), "MenuScreen");
}

TEST_F(MatchResultsTest, QuarterFinalWinnersAreReDrawnByTheTournamentShuffle) {
    const std::vector<int> quarter{3, 7, 11, 15, 19, 23, 2, 6};
    std::set<int> patterns;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Reset();
        Knockout(3, "ko8", "ko8team", quarter);
        Random::Seed(seed);
        ASSERT_NE(Results(1, 0, 7), nullptr);
        const std::vector<int> semis = ReadSlots("kosemiteam", 4);
        // Tie winners in tie order, recovered from who went through.
        std::vector<int> w;
        // Only one team of each tie goes through, so its absence names the other: for the tie
        // 11-15, w[1] is 11 if a semi-final slot holds 11, and 15 otherwise.
        for (int k = 0; k < 4; ++k) {
            const int a = quarter[2 * k];
            w.push_back(
                std::find(semis.begin(), semis.end(), a) != semis.end() ? a : quarter[2 * k + 1]);
        }
        ASSERT_EQ(w[0], 3);
        // The two draws allowed. With winners 3, 11, 19, 2 in tie order the slots become 11, 19,
        // 2, 3 or 19, 3, 2, 11, so the player meets 2 in one and 19 in the other.
        const std::vector<int> first{w[1], w[2], w[3], w[0]};
        const std::vector<int> second{w[2], w[0], w[3], w[1]};
        ASSERT_TRUE(semis == first || semis == second) << "seed " << seed;
        patterns.insert(semis == first ? 1 : 2);
        EXPECT_EQ(semis[2], w[3]) << "the fourth quarter final's winner plays the second semi";
        EXPECT_EQ(t().engine().Store().GetString("playerkostage"), "kosemi");
    }
    // A shuffle stuck on one draw would pass each check inside the loop; this one demands both.
    EXPECT_EQ(patterns.size(), 2u);
}

TEST_F(MatchResultsTest, SemiFinalSendsThePlayerToSlotZeroOfItsNextMatch) {
    struct Case {
        int p, o;
        const char* stage;
        int finalSlot0, thirdSlot0;
    };
    // Player 14 against 8 in the second semi final.
    const Case cases[] = {{2, 0, "kofinal", 14, 8}, {0, 1, "koloserfinal", 8, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Reset();
        // The player's tie fills slots 2 and 3, yet its winner goes to kofinalteam0 and its loser
        // to koloserfinalteam0. A 2-0 win sends 14 to the final and 8 to the other match; a 0-1
        // defeat swaps them.
        Knockout(14, "kosemi", "kosemiteam", {20, 1, 8, 14});
        MatchResultScript* screen = Results(c.p, c.o, 8);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->matchResults[0]->ScoreTxt->text,
                  std::to_string(c.o) + "  " + std::to_string(c.p));
        EXPECT_EQ(t().engine().Store().GetString("playerkostage"), c.stage);
        EXPECT_EQ(t().Int("kofinalteam0"), c.finalSlot0);
        EXPECT_EQ(t().Int("koloserfinalteam0"), c.thirdSlot0);
        // The other semi final is simulated and either team may win it. Comparing as a set accepts
        // both outcomes but still requires 20 and 1 to appear once each.
        const std::set<int> others{t().Int("kofinalteam1"), t().Int("koloserfinalteam1")};
        EXPECT_EQ(others, (std::set<int>{20, 1}));
        EXPECT_EQ(Continue(screen), "MatchSelectKOScreen");
    }
}

TEST_F(MatchResultsTest, FinalAndThirdPlaceMatchDecideTheStandings) {
    struct Case {
        const char* what;
        const char* stage;
        int p, o;
        bool unlockedBefore;
        const char* button;
        // Counted from 0, the champion; -1 when the player gets none of the three places, as after
        // losing the third place match.
        int place;  // the player's final standing position
        bool unlockShown;
        bool failed;
        const char* next;
    };
    const Case cases[] = {
        {"final won", "kofinal", 3, 1, false, "Champion!", 0, true, false, "WinnersScreen"},
        {"final won, unlocked already", "kofinal", 1, 0, true, "Champion!", 0, false, false,
         "WinnersScreen"},
        {"final lost", "kofinal", 1, 2, false, "Runner Up!", 1, false, false, "WinnersScreen"},
        {"third place won", "koloserfinal", 2, 0, false, "Third Place!", 2, false, false,
         "WinnersScreen"},
        {"third place lost", "koloserfinal", 0, 1, false, "Game Over", -1, false, true,
         "MenuScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // The player (17) is in slot 0 of the match it plays.
        Knockout(17, c.stage, "kofinalteam", {});
        const bool final = std::string(c.stage) == "kofinal";
        Slots("kofinalteam", final ? std::vector<int>{17, 4} : std::vector<int>{9, 22});
        Slots("koloserfinalteam", final ? std::vector<int>{9, 22} : std::vector<int>{17, 4});
        if (c.unlockedBefore) t().SetInt("special_teamunlock", 1);
        MatchResultScript* screen = Results(c.p, c.o, 4);
        ASSERT_NE(screen, nullptr);

        EXPECT_EQ(screen->buttonText->text, c.button);
        EXPECT_EQ(screen->unlockText->Object().ActiveSelf(), c.unlockShown);
        // The || binds tighter than the ?:, so 1 is expected if this win unlocks the team or if it
        // was unlocked before.
        EXPECT_EQ(t().Int("special_teamunlock"), c.unlockShown || c.unlockedBefore ? 1 : 0);
        // Set whichever of the two matches the player is in, because the other one is simulated
        // along with it.
        EXPECT_EQ(t().Int("isfinalsplayed"), 1);
        EXPECT_EQ(t().Int("kofailed"), c.failed ? 1 : 0);
        EXPECT_TRUE(Shown(screen->matchResults[0]));
        EXPECT_TRUE(Shown(screen->matchResults[1]));

        const std::vector<int> standings = ReadSlots("finalsteams", 3);
        if (c.place >= 0) {
            EXPECT_EQ(standings[static_cast<std::size_t>(c.place)], 17);
        }
        if (c.failed) {
            EXPECT_EQ(standings[2], 4);
        }
        // Champion and runner-up are the two finalists, third a team of the other match.
        const std::set<int> finalists = final ? std::set<int>{17, 4} : std::set<int>{9, 22};
        EXPECT_EQ((std::set<int>{standings[0], standings[1]}), finalists);
        EXPECT_EQ(finalists.count(standings[2]), 0u);
        EXPECT_EQ(Continue(screen), c.next);
    }
}

// Level scores never come from a real match (a level knockout match goes to penalties);
// arriving anyway, they must still leave a sound bracket: the player is not through.
TEST_F(MatchResultsTest, LevelHandOverScoreCountsAsNotWon) {
    {
        // The fixture's own first screens serve here, so this block needs no Reset().
        Knockout(9, "ko16", "ko16team", kRound16);
        ASSERT_NE(Results(1, 1, 0), nullptr);
        const std::vector<int> next = ReadSlots("ko8team", 8);
        EXPECT_EQ(std::set<int>(next.begin(), next.end()).size(), 8u);
        EXPECT_NE(std::find(next.begin(), next.end(), 0), next.end());
        EXPECT_EQ(t().Int("kofailed"), 1);
    }
    {
        Reset();
        Knockout(14, "kosemi", "kosemiteam", {14, 8, 20, 1});
        ASSERT_NE(Results(2, 2, 8), nullptr);
        // A level semi final sends the opponent to the final and the player to the third place
        // match, just as a defeat does.
        EXPECT_EQ(t().Int("kofinalteam0"), 8);
        EXPECT_EQ(t().Int("koloserfinalteam0"), 14);
        const std::set<int> all{t().Int("kofinalteam0"), t().Int("kofinalteam1"),
                                t().Int("koloserfinalteam0"), t().Int("koloserfinalteam1")};
        EXPECT_EQ(all, (std::set<int>{14, 8, 20, 1}));
    }
    {
        Reset();
        Knockout(17, "kofinal", "kofinalteam", {17, 4});
        Slots("koloserfinalteam", {9, 22});
        MatchResultScript* screen = Results(0, 0, 4);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(t().Int("finalsteams0"), 4);
        // Not winning the final still leaves second place, so the player is runner-up and not out.
        EXPECT_EQ(t().Int("finalsteams1"), 17);
        EXPECT_EQ(screen->buttonText->text, "Runner Up!");
    }
}

TEST_F(MatchResultsTest, SimulatedTiesAreNeverLevel) {
    std::set<int> goals;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Reset();
        Knockout(9, "ko16", "ko16team", kRound16);
        Random::Seed(seed);
        MatchResultScript* screen = Results(1, 0, 0);
        ASSERT_NE(screen, nullptr);
        // Starts at 1 because row 0 is the player's own 1-0, which is not simulated.
        for (std::size_t row = 1; row < 8; ++row) {
            const std::string& score = screen->matchResults[row]->ScoreTxt->text;
            const int l = std::stoi(score.substr(0, score.find(' ')));
            const int r = std::stoi(score.substr(score.rfind(' ') + 1));
            EXPECT_NE(l, r) << score;
            goals.insert(l);
            goals.insert(r);
        }
    }
    // The 40 seeds give 280 simulated ties. Together they must show each count from 0 to 4, one
    // goal more than a simulated group score reaches.
    EXPECT_EQ(goals, (std::set<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace kickvale
