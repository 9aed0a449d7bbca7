/*
 * Turns raw 32-bit draws into unbiased integers and bounded floats, and remembers the seed so that
 * a second stream can be derived from it.
 */
#include "platform/core/RandomGenerator.h"

#include <algorithm>
#include <chrono>

namespace kickvale {

std::uint32_t RandomGenerator::FreshSeed() {
    std::random_device device;
    const auto clock =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return device() ^ static_cast<std::uint32_t>(clock) ^ static_cast<std::uint32_t>(clock >> 32);
}

void RandomGenerator::Seed(std::uint32_t seed) {
    seed_ = seed;
    generator_.seed(seed);
}

// Redraws values under limit so each remainder is equally likely. For span 6 the limit is 4, which
// leaves 4294967292 values, a multiple of 6. span must not be 0; Range returns early when its
// bounds are equal.
std::uint32_t RandomGenerator::Below(std::uint32_t span) {
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;  // 2^32 mod span
    for (;;) {
        const std::uint32_t v = generator_();
        if (v >= limit) return v % span;
    }
}

int RandomGenerator::Range(int a, int b) {
    if (a == b) return a;
    // The range leaves out its upper end, whichever bound that is.
    const std::int64_t low = a < b ? a : static_cast<std::int64_t>(b) + 1;
    // Worked out in 64 bits, as the distance between two ints can overflow an int. Range(5, 2) has
    // low 3 and span 3, giving 3, 4 or 5.
    const auto span = static_cast<std::uint32_t>(a < b ? static_cast<std::int64_t>(b) - a
                                                       : static_cast<std::int64_t>(a) - b);
    return static_cast<int>(low + static_cast<std::int64_t>(Below(span)));
}

float RandomGenerator::Value() {
    // Dividing by 2^32 - 1 lets the highest 32-bit draw give exactly 1.
    return static_cast<float>(static_cast<double>(generator_()) / 4294967295.0);
}

float RandomGenerator::Range(float a, float b) {
    const double value = a + (static_cast<double>(b) - a) * Value();
    // Rounding must not step past a bound the caller relies on.
    return std::clamp(static_cast<float>(value), std::min(a, b), std::max(a, b));
}

}  // namespace kickvale
