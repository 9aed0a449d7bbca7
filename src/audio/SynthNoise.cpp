#include "audio/SynthNoise.h"

namespace kickvale {

SynthNoise::SynthNoise(std::uint32_t seed) {
    // Scramble the seed so neighbouring seeds give unrelated streams; zero would stick xorshift.
    std::uint32_t z = seed + 0x9e3779b9u;
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    z ^= z >> 16;
    state_ = z != 0 ? z : 0x6d2b79f5u;
}

std::uint32_t SynthNoise::NextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float SynthNoise::White() {
    // The top 24 bits fill a float's mantissa exactly.
    const float unit = static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f);
    return unit * 2.0f - 1.0f;
}

float SynthNoise::Range(float lo, float hi) {
    const float unit = static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f);
    return lo + (hi - lo) * unit;
}

}  // namespace kickvale
