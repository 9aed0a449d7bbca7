#pragma once

#include <cstdint>

namespace kickvale {

// The synthesiser's own xorshift generator. Each sound seeds its own, so clips come out the same
// on every run and never disturb the game's Random.
class SynthNoise {
public:
    explicit SynthNoise(std::uint32_t seed);

    std::uint32_t NextBits();

    // Uniform in [-1, 1).
    float White();

    // Uniform in [lo, hi).
    float Range(float lo, float hi);

private:
    std::uint32_t state_ = 1;
};

}  // namespace kickvale
