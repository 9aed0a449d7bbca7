/*
 * Renders crowd noises into a SynthTrack by adding samples to it, so calls can overlap and layer.
 * Sing sums a set of detuned saw voices, mixes in noise and shapes the sum with three band-pass
 * filters; Clap scatters short noise hits; Roar filters white noise in two bands. Sing and Roar
 * read their curves once per block of kControlBlock samples and ramp linearly in between, which
 * avoids audible steps. Curve times count from the start of the sound, while samples are written
 * from the track index of `start`.
 */
#include "audio/CrowdSynth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/SynthFilter.h"
#include "audio/SynthNoise.h"
#include "audio/SynthOscillator.h"
#include "audio/SynthPercussion.h"
#include "audio/SynthRate.h"

namespace kickvale {
namespace {

// Curves are read once per block; they change far slower than that.
constexpr int kControlBlock = 32;

// One singer's fixed character, drawn once by MakeVoices, plus the oscillator and gate that Sing
// carries from block to block.
struct CrowdVoice {
    SynthOscillator oscillator{SynthOscillator::Wave::Saw, 200.0f};
    float pitchRatio = 1.0f;
    float gain = 1.0f;
    float wobbleRate = 0.5f;
    float wobblePhase = 0.0f;
    float vibratoRate = 5.0f;
    float syllableRate = 0.0f;
    float syllablePhase = 0.0f;
    float gate = 0.0f;  // syllable opening, ramped per sample
};

// Draws each voice's traits from the caller's noise in a fixed order. Sing goes on using the same
// generator for breath, so adding, removing or reordering a draw changes the whole sound for a
// given seed.
std::vector<CrowdVoice> MakeVoices(const CrowdSynth::Chorus& chorus, SynthNoise& noise) {
    std::vector<CrowdVoice> voices(static_cast<std::size_t>(chorus.voices));
    for (CrowdVoice& v : voices) {
        v.oscillator = SynthOscillator(SynthOscillator::Wave::Saw, 200.0f, noise.Range(0.0f, 1.0f));
        const float semitones = noise.Range(-chorus.spreadSemitones, chorus.spreadSemitones);
        // Twelve semitones double the frequency: a scatter of +3 gives a ratio of about 1.19, and
        // -3 about 0.84.
        v.pitchRatio = std::exp2(semitones / 12.0f);
        v.gain = noise.Range(0.4f, 1.0f);
        v.wobbleRate = noise.Range(0.2f, 0.9f);
        v.wobblePhase = noise.Range(0.0f, 1.0f);
        v.vibratoRate = noise.Range(4.0f, 6.5f);
        v.syllableRate = chorus.syllableRate * noise.Range(0.6f, 1.4f);
        v.syllablePhase = noise.Range(0.0f, 1.0f);
        // A voice with syllables starts closed and opens over the first block; one without stays
        // at 1 throughout.
        v.gate = v.syllableRate > 0.0f ? 0.0f : 1.0f;
    }
    return voices;
}

}  // namespace

void CrowdSynth::Sing(SynthTrack& track, float start, const Chorus& chorus) {
    // Also keeps a negative count out of the vector size and a zero out of the square root's
    // division.
    if (chorus.voices <= 0) return;
    SynthNoise noise(chorus.seed);
    std::vector<CrowdVoice> voices = MakeVoices(chorus, noise);
    // The filters run side by side on the same source and live outside the block loop, since they
    // keep state between samples.
    std::array<SynthFilter, 3> formants{
        SynthFilter(SynthFilter::Mode::BandPass, chorus.formantHz[0], 4.0f),
        SynthFilter(SynthFilter::Mode::BandPass, chorus.formantHz[1], 5.0f),
        SynthFilter(SynthFilter::Mode::BandPass, chorus.formantHz[2], 6.0f)};
    const bool distant = chorus.distanceHz > 0.0f;
    SynthFilter distance(SynthFilter::Mode::LowPass, distant ? chorus.distanceHz : 1000.0f);

    const float dt = 1.0f / static_cast<float>(kSynthSampleRate);
    const int first = track.IndexAt(start);
    const int count = track.IndexAt(chorus.level.EndTime());
    // Unrelated voices add up in power, not amplitude, so dividing by the root keeps loudness
    // steady: 16 voices are scaled by 0.25.
    const float voiceScale = 1.0f / std::sqrt(static_cast<float>(chorus.voices));
    // The factor is ln 2 / 1200, a straight-line approximation that holds for small shifts: 30
    // cents give about 0.0173.
    const float wobble = chorus.wobbleCents * 0.000577623f;  // cents to a frequency ratio
    const float blockSeconds = static_cast<float>(kControlBlock) * dt;
    float level = chorus.level.At(0.0f);
    std::array<float, kControlBlock> block{};
    for (int blockStart = 0; blockStart < count; blockStart += kControlBlock) {
        const int n = std::min(kControlBlock, count - blockStart);
        const float t = static_cast<float>(blockStart) * dt;
        // Pitch and syllables move slowly: retune per block, ramp gates and level within it.
        const float centre = chorus.pitchHz.At(t);
        // Aims from the level reached so far to the curve's value at the end of the block, so each
        // ramp begins where the last one stopped.
        const float levelStep =
            (chorus.level.At(t + blockSeconds) - level) / static_cast<float>(kControlBlock);
        block.fill(0.0f);
        for (CrowdVoice& v : voices) {
            const float drift = SynthOscillator::Sine(v.wobbleRate * t + v.wobblePhase) +
                                0.3f * SynthOscillator::Sine(v.vibratoRate * t);
            // Works on a copy that is stored back after the block; without that the phase would
            // restart every 32 samples and click.
            SynthOscillator oscillator = v.oscillator;
            oscillator.SetFrequency(centre * v.pitchRatio * (1.0f + wobble * drift));
            float target = 1.0f;
            if (v.syllableRate > 0.0f) {
                const float open =
                    0.5f + 0.5f * SynthOscillator::Sine(v.syllableRate * (t + blockSeconds) +
                                                        v.syllablePhase);
                // Squaring narrows the open part of each syllable: a half-open 0.5 becomes 0.25,
                // while 0 and 1 stay put.
                target = open * open;
            }
            const float gateStep = (target - v.gate) / static_cast<float>(kControlBlock);
            float gate = v.gate;
            for (int j = 0; j < n; ++j) {
                block[j] += oscillator.Next() * v.gain * gate;
                gate += gateStep;
            }
            v.oscillator = oscillator;
            v.gate = gate;
        }
        for (int j = 0; j < n; ++j) {
            // Breath joins before the formant filters, so it takes on the same vowel as the
            // voices.
            const float source = block[j] * voiceScale + chorus.breath * noise.White();
            float vowel = 0.0f;
            for (std::size_t f = 0; f < formants.size(); ++f) {
                vowel += formants[f].Process(source) * chorus.formantGain[f];
            }
            if (distant) vowel = distance.Process(vowel);
            track.Add(first + blockStart + j, vowel * level);
            level += levelStep;
        }
    }
}

void CrowdSynth::Clap(SynthTrack& track, float start, int hands, float spread, float gain,
                      std::uint32_t seed) {
    if (hands <= 0) return;
    SynthNoise noise(seed);
    // Same power scaling as in Sing: 25 hands each get a fifth of the gain, before their own
    // random 0.5 to 1.
    const float handGain = gain / std::sqrt(static_cast<float>(hands));
    for (int h = 0; h < hands; ++h) {
        const float at = start + noise.Range(0.0f, spread);
        const float tone = noise.Range(900.0f, 2400.0f);
        const float decay = noise.Range(0.005f, 0.011f);
        SynthPercussion::NoiseHit(track, at, SynthFilter::Mode::BandPass, tone, 1.6f, decay,
                                  handGain * noise.Range(0.5f, 1.0f), noise.NextBits());
    }
}

// Feeds the same white sample to a wide band around centreHz and to a low-pass an octave below,
// the latter mixed in at 0.6 for weight.
void CrowdSynth::Roar(SynthTrack& track, float start, const SynthCurve& level, float centreHz,
                      std::uint32_t seed) {
    SynthNoise noise(seed);
    SynthFilter body(SynthFilter::Mode::BandPass, centreHz, 0.6f);
    SynthFilter rumble(SynthFilter::Mode::LowPass, centreHz * 0.5f, 0.7f);
    const float dt = 1.0f / static_cast<float>(kSynthSampleRate);
    const int first = track.IndexAt(start);
    const int count = track.IndexAt(level.EndTime());
    const float blockSeconds = static_cast<float>(kControlBlock) * dt;
    float loudness = level.At(0.0f);
    float loudnessStep = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (i % kControlBlock == 0) {
            // Looks one block ahead, so loudness arrives at the curve's value just as the next
            // block begins.
            const float next = level.At(static_cast<float>(i) * dt + blockSeconds);
            loudnessStep = (next - loudness) / static_cast<float>(kControlBlock);
        }
        const float white = noise.White();
        const float value = body.Process(white) + 0.6f * rumble.Process(white);
        track.Add(first + i, value * loudness);
        loudness += loudnessStep;
    }
}

}  // namespace kickvale
