#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kickvale {

// Sums and differences of ints that stop at the ends of int instead of overflowing: stored or
// scripted scores near the limits stay in range and defined.
inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

inline int SaturatingSubtract(int a, int b) {
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace kickvale
