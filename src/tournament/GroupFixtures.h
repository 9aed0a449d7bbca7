#pragma once

#include <string_view>
#include <vector>

namespace kickvale {

// The group fixture table: round r plays group positions (4r, 4r+1) and (4r+2, 4r+3).
class GroupFixtures {
public:
    static const std::vector<int>& Default();

    // A scene may replace the table; a broken one (wrong length, a position outside 0 to 3)
    // would index past the group, so it is logged and the default used instead.
    static void Validate(std::vector<int>& table, std::string_view owner);
};

}  // namespace kickvale
