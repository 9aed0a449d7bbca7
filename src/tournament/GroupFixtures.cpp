/*
 * Supplies the fixture table for a group of four, the ids of a group's teams, and a check that
 * swaps a malformed table for the default.
 */
#include "tournament/GroupFixtures.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace kickvale {

// Four entries per round: 0-1 and 2-3, then 0-2 and 1-3, then 0-3 and 1-2.
const std::vector<int>& GroupFixtures::Default() {
    static const std::vector<int> table{0, 1, 2, 3, 0, 2, 1, 3, 0, 3, 1, 2};
    return table;
}

std::vector<int> GroupFixtures::Members(int group) {
    std::vector<int> members;
    for (int i = 0; i < kGroupSize; ++i) members.push_back(kGroupSize * group + i);
    return members;
}

void GroupFixtures::Validate(std::vector<int>& table, std::string_view owner) {
    const bool sound =
        table.size() == Default().size() &&
        std::all_of(table.begin(), table.end(), [](int p) { return p >= 0 && p < kGroupSize; });
    if (sound) return;
    Log::Write(std::string(owner) + ": groupMatchIDs needs 12 positions 0 to 3; using the default");
    table = Default();
}

}  // namespace kickvale
