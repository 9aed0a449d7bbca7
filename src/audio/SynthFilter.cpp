/*
 * Turns cutoff and Q into the coefficients Process uses, leaving its running state alone so a
 * sweep continues smoothly.
 */
#include "audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kickvale {

SynthFilter::SynthFilter(Mode mode, float cutoffHz, float q, int sampleRate)
    : mode_(mode), sampleRate_(static_cast<float>(sampleRate)), k_(1.0f / std::max(q, 0.05f)) {
    SetCutoff(cutoffHz);
}

void SynthFilter::SetCutoff(float cutoffHz) {
    // At 44.1 kHz the upper limit is 19845 Hz, short of where tan() blows up.
    const float hz = std::clamp(cutoffHz, 10.0f, sampleRate_ * 0.45f);
    const float g = std::tan(std::numbers::pi_v<float> * hz / sampleRate_);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

}  // namespace kickvale
