#include "platform/core/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace kickvale {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

// Uniform in [0, span) without modulo bias; span > 0.
std::uint32_t Below(std::uint32_t span) {
    std::mt19937& g = Generator();
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;  // 2^32 mod span
    for (;;) {
        const std::uint32_t v = g();
        if (v >= limit) return v % span;
    }
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    // The range leaves out its upper end, whichever bound that is.
    const std::int64_t low = a < b ? a : static_cast<std::int64_t>(b) + 1;
    const auto span = static_cast<std::uint32_t>(a < b ? static_cast<std::int64_t>(b) - a
                                                       : static_cast<std::int64_t>(a) - b);
    return static_cast<int>(low + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0);
}

float Random::Range(float a, float b) {
    const double value = a + (static_cast<double>(b) - a) * Value();
    // Rounding must not step past a bound the caller relies on.
    return std::clamp(static_cast<float>(value), std::min(a, b), std::max(a, b));
}

}  // namespace kickvale
