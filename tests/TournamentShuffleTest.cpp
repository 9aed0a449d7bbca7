/*
 * Pins down which orders the tournament shuffle can produce and the text of its log line. The
 * shuffle is not uniform: it yields just a few orders for each input, so the test runs it with 400
 * seeds and compares the whole set of results.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/core/Random.h"
#include "tournament/TournamentShuffle.h"

namespace kickvale {
namespace {

using List = std::vector<int>;

// Every outcome the shuffle can give for each input, over many seeds.
TEST(TournamentShuffle, OnlyTheOutcomesOfTheTournamentShuffle) {
    struct Case {
        List input;
        std::vector<List> outcomes;
    };
    const Case cases[] = {
        {{}, {{}}},
        {{7}, {{7}}},
        {{1, 2}, {{2, 1}}},
        {{10, 11, 12, 13}, {{11, 12, 13, 10}, {12, 10, 13, 11}}},
    };
    for (const Case& c : cases) {
        std::map<List, int> seen;
        for (std::uint32_t seed = 1; seed <= 400; ++seed) {
            Random::Seed(seed);
            // A fresh copy for each seed, because the shuffle changes the list it is given.
            List list = c.input;
            List& returned = TournamentShuffle::Shuffle(list);
            EXPECT_EQ(&returned, &list) << "shuffles in place";
            ++seen[list];
        }
        // Equal counts here, with each expected order found below, mean that no other order came
        // up.
        ASSERT_EQ(seen.size(), c.outcomes.size()) << "input of " << c.input.size();
        for (const List& outcome : c.outcomes) {
            ASSERT_TRUE(seen.count(outcome)) << "input of " << c.input.size();
            // The two outcomes of four entries are equally likely.
            EXPECT_NEAR(seen[outcome], 400 / static_cast<int>(c.outcomes.size()), 50);
        }
    }
}

TEST(TournamentShuffle, LogLineEndsEveryEntryWithCommaAndSpace) {
    EXPECT_EQ(TournamentShuffle::ArrayLine("To KO 4 teams ", {3, 9}), "To KO 4 teams 3, 9, ");
    EXPECT_EQ(TournamentShuffle::ArrayLine("Qualified Teams = ", {}), "Qualified Teams = ");
}

}  // namespace
}  // namespace kickvale
