#pragma once

#include <string_view>
#include <vector>

namespace kickvale {

// The groups of four and their fixture table: round r plays group positions (4r, 4r+1) and
// (4r+2, 4r+3).
class GroupFixtures {
public:
    static constexpr int kGroupSize = 4;

    // The ids of group `group`'s teams in ascending order: 4g to 4g+3.
    static std::vector<int> Members(int group);

    static const std::vector<int>& Default();

    // A scene may replace the table; a broken one (wrong length, a position outside 0 to 3)
    // would index past the group, so it is logged and the default used instead.
    static void Validate(std::vector<int>& table, std::string_view owner);
};

}  // namespace kickvale
