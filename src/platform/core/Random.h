#pragma once

#include <cstdint>

namespace kickvale {

class RandomGenerator;

// The game's random numbers, drawn from the running engine's generator (Engine::Generator()),
// so each engine's stream is its own and a seeded run repeats exactly. With no engine running
// (a tool, a test of a pure function) a generator of the process stands in.
class Random {
public:
    // Seeds the running engine's generator, and its looks stream with it.
    static void Seed(std::uint32_t seed);

    // Uniform in [a, b) with b excluded; a when a == b. With b < a: uniform in (b, a].
    static int Range(int a, int b);

    // Uniform in [a, b], both bounds included.
    static float Range(float a, float b);

    // Uniform in [0, 1].
    static float Value();

    // The generator the calls above use just now.
    static RandomGenerator& Current();
    // The stream for what only changes the look (Engine::LooksGenerator).
    static RandomGenerator& Looks();
};

}  // namespace kickvale
