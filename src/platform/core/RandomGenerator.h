#pragma once

#include <cstdint>
#include <random>

namespace kickvale {

// A seeded stream of random numbers. Each engine owns one, so a seeded run repeats exactly and
// two engines in one process never draw from each other's stream. Game code draws through the
// static Random, which uses the running engine's.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed) { Seed(seed); }

    // A seed from the clock and the system's entropy, for runs that were given none.
    static std::uint32_t FreshSeed();
    // The seed of the looks stream that goes with a game seed (Engine::LooksGenerator).
    static std::uint32_t LooksSeed(std::uint32_t gameSeed) { return gameSeed ^ 0x9e3779b9u; }

    void Seed(std::uint32_t seed);
    // The seed last given; the stream has moved on since.
    std::uint32_t LastSeed() const { return seed_; }

    // Uniform in [a, b) with b excluded; a when a == b. With b < a: uniform in (b, a].
    int Range(int a, int b);
    // Uniform in [a, b], both bounds included.
    float Range(float a, float b);
    // Uniform in [0, 1].
    float Value();

private:
    // Uniform in [0, span) without modulo bias; span > 0.
    std::uint32_t Below(std::uint32_t span);

    std::mt19937 generator_;
    std::uint32_t seed_ = 0;
};

}  // namespace kickvale
