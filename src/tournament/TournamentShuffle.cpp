/*
 * Reorders a list of ids in place, front to back, and returns the same list; it also turns a list
 * into one line for the log.
 */
#include "tournament/TournamentShuffle.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace kickvale {

std::vector<int>& TournamentShuffle::Shuffle(std::vector<int>& arr) {
    // The length is signed so that an empty list gives the bound -1 and no pass; an unsigned 0 - 1
    // would wrap.
    const int length = static_cast<int>(arr.size());
    for (int i = 0; i < length - 1; ++i) {
        // On the last step both bounds are length - 1 and the draw yields that bound.
        const int j = Random::Range(i + 1, length - 1);
        std::swap(arr[static_cast<std::size_t>(i)], arr[static_cast<std::size_t>(j)]);
    }
    return arr;
}

std::string TournamentShuffle::ArrayLine(std::string_view prefix, const std::vector<int>& array) {
    std::string line(prefix);
    for (int value : array) line += std::to_string(value) + ", ";
    return line;
}

void TournamentShuffle::LogArray(std::string_view prefix, const std::vector<int>& array) {
    Log::Write(ArrayLine(prefix, array));
}

}  // namespace kickvale
