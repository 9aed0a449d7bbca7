#pragma once

#include "audio/SynthRate.h"

namespace kickvale {

// A state-variable filter (trapezoidal form): stable at any cutoff below Nyquist and cheap to
// retune, so sweeps can move the cutoff every few samples. The band-pass output peaks at 1.
class SynthFilter {
public:
    enum class Mode { LowPass, BandPass, HighPass };

    SynthFilter(Mode mode, float cutoffHz, float q = 0.7071f, int sampleRate = kSynthSampleRate);

    // Costs a tan(); during sweeps call it every block of samples, not every sample.
    void SetCutoff(float cutoffHz);

    float Process(float in) {
        const float v3 = in - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        switch (mode_) {
            case Mode::LowPass:
                return v2;
            case Mode::BandPass:
                return k_ * v1;
            case Mode::HighPass:
                return in - k_ * v1 - v2;
        }
        return v2;
    }

private:
    Mode mode_ = Mode::LowPass;
    float sampleRate_ = 0.0f;
    float k_ = 1.0f;
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float a3_ = 0.0f;
    float ic1_ = 0.0f;
    float ic2_ = 0.0f;
};

}  // namespace kickvale
