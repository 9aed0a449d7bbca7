#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kickvale {

// The tournament's own in-place shuffle and its log line, shared by the group table and the
// results screen so that both draw exactly alike.
class TournamentShuffle {
public:
    // Each entry i swaps with a strictly later one drawn from [i + 1, last), the last step
    // always with the last entry. Deliberately not uniform: four entries (a0, a1, a2, a3) can
    // only become (a1, a2, a3, a0) or (a2, a0, a3, a1). Every draw comes from Random.
    static std::vector<int>& Shuffle(std::vector<int>& arr);

    // prefix followed by every entry and ", " ("To KO 4 teams 3, 9, ").
    static std::string ArrayLine(std::string_view prefix, const std::vector<int>& array);
    static void LogArray(std::string_view prefix, const std::vector<int>& array);
};

}  // namespace kickvale
