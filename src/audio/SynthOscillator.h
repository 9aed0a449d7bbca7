#pragma once

#include <array>
#include <cmath>

#include "audio/SynthRate.h"

namespace kickvale {

// A phase-accumulating oscillator. Phase is in cycles [0, 1). Saw and square are band-limited
// (polyBLEP) so high notes don't alias into hiss. The per-sample calls are inline: they run
// millions of times at start-up.
class SynthOscillator {
public:
    enum class Wave { Sine, Triangle, Saw, Square };

    SynthOscillator(Wave wave, float frequencyHz, float phase = 0.0f,
                    int sampleRate = kSynthSampleRate);

    void SetFrequency(float frequencyHz) {
        const float increment = std::fabs(frequencyHz) * inverseRate_;
        increment_ = increment < 0.49f ? increment : 0.49f;
    }

    // The value at the current phase, then one sample on.
    float Next() {
        float value = 0.0f;
        switch (wave_) {
            case Wave::Sine:
                value = Sine(phase_);
                break;
            case Wave::Triangle:
                value = 1.0f - 4.0f * std::fabs(phase_ - 0.5f);
                break;
            case Wave::Saw:
                value = 2.0f * phase_ - 1.0f - PolyBlep(phase_, increment_);
                break;
            case Wave::Square: {
                const float half = phase_ >= 0.5f ? phase_ - 0.5f : phase_ + 0.5f;
                value = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, increment_) -
                        PolyBlep(half, increment_);
                break;
            }
        }
        Advance();
        return value;
    }

    // Sine only: phase modulation by `offset` cycles, for bell and electric-piano tones.
    float NextSine(float offset) {
        const float value = Sine(phase_ + offset);
        Advance();
        return value;
    }

    // sin(2 pi cycles) from a table; much cheaper than std::sin in per-sample loops.
    static float Sine(float cycles) {
        const float pos = cycles * static_cast<float>(kTableSize);
        int whole = static_cast<int>(pos);
        if (pos < static_cast<float>(whole)) --whole;  // floor, without a libm call
        const float frac = pos - static_cast<float>(whole);
        const int index = whole & (kTableSize - 1);
        return kSineTable[index] + (kSineTable[index + 1] - kSineTable[index]) * frac;
    }

private:
    static constexpr int kTableSize = 4096;  // a power of two: indices wrap with a mask
    static const std::array<float, kTableSize + 1> kSineTable;

    // Smooths the step of a saw or square over one sample either side of the wrap.
    static float PolyBlep(float t, float dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }

    void Advance() {
        phase_ += increment_;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
    }

    Wave wave_ = Wave::Sine;
    float phase_ = 0.0f;
    float increment_ = 0.0f;
    float inverseRate_ = 0.0f;
};

}  // namespace kickvale
