#pragma once

#include <cstdint>

namespace kickvale {

// The one process-wide random generator. Seeded from the clock at start-up unless a seed is
// given, so a seeded run repeats exactly.
class Random {
public:
    static void Seed(std::uint32_t seed);

    // Uniform in [a, b) with b excluded; a when a == b. With b < a: uniform in (b, a].
    static int Range(int a, int b);

    // Uniform in [a, b], both bounds included.
    static float Range(float a, float b);

    // Uniform in [0, 1].
    static float Value();
};

}  // namespace kickvale
