/*
 * Adds short hits to a track: a sine whose pitch glides towards an end value, or a burst of
 * filtered noise. Both shape their level alike, with a brief linear rise, an exponential fall and
 * a final taper. The fall is one multiplication per sample, so exp() is needed only during setup.
 */
#include "audio/SynthPercussion.h"

#include <cmath>

#include "audio/SynthNoise.h"
#include "audio/SynthOscillator.h"
#include "audio/SynthRate.h"

namespace kickvale {
namespace {

// Hits are rendered for this many time constants, the last part tapered to zero.
constexpr float kDecaysRendered = 6.0f;
constexpr float kTaperShare = 0.25f;
constexpr float kAttackSeconds = 0.0008f;

// Stays at 1 until the last quarter, then falls in a line: of 1000 samples, number 875 has 125
// left out of 250 and gets 0.5. Counts below 4 have no taper.
float Taper(int i, int count) {
    const int taper = static_cast<int>(static_cast<float>(count) * kTaperShare);
    const int left = count - i;
    if (left >= taper || taper == 0) return 1.0f;
    return static_cast<float>(left) / static_cast<float>(taper);
}

}  // namespace

void SynthPercussion::Thump(SynthTrack& track, float start, float startHz, float endHz, float sweep,
                            float decay, float gain) {
    const float dt = 1.0f / static_cast<float>(kSynthSampleRate);
    const int first = track.IndexAt(start);
    // IndexAt serves here to turn a duration into a number of samples.
    const int count = track.IndexAt(decay * kDecaysRendered);
    // After sweep seconds about 37% of the pitch gap remains. The floor keeps a zero sweep from
    // dividing by zero.
    const float sweepStep = std::exp(-dt / std::fmax(sweep, 0.0001f));
    const float decayStep = std::exp(-dt / std::fmax(decay, 0.0001f));
    const int attack = track.IndexAt(kAttackSeconds);
    float glide = 1.0f;
    float level = 1.0f;
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float hz = endHz + (startHz - endHz) * glide;
        float env = level * Taper(i, count);
        if (i < attack) env *= static_cast<float>(i) / static_cast<float>(attack);
        track.Add(first + i, SynthOscillator::Sine(phase) * env * gain);
        phase += hz * dt;
        if (phase >= 1.0f) phase -= 1.0f;
        glide *= sweepStep;
        level *= decayStep;
    }
}

void SynthPercussion::NoiseHit(SynthTrack& track, float start, SynthFilter::Mode mode,
                               float cutoffHz, float q, float decay, float gain,
                               std::uint32_t seed) {
    const float dt = 1.0f / static_cast<float>(kSynthSampleRate);
    const int first = track.IndexAt(start);
    const int count = track.IndexAt(decay * kDecaysRendered);
    const float decayStep = std::exp(-dt / std::fmax(decay, 0.0001f));
    const int attack = track.IndexAt(kAttackSeconds);
    // Noise and filter are new for each hit, so nothing carries over from an earlier one.
    SynthNoise noise(seed);
    SynthFilter filter(mode, cutoffHz, q);
    float level = 1.0f;
    for (int i = 0; i < count; ++i) {
        float env = level * Taper(i, count);
        if (i < attack) env *= static_cast<float>(i) / static_cast<float>(attack);
        track.Add(first + i, filter.Process(noise.White()) * env * gain);
        level *= decayStep;
    }
}

}  // namespace kickvale
