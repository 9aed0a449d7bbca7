/*
 * Renders notes sample by sample and mixes them into a track. Play looks a note up by held time
 * and pitch, calls Render only on a miss, and applies start and velocity while mixing, so notes of
 * different loudness share one rendering. The settings are fixed at construction, which keeps
 * stored renderings valid.
 */
#include "audio/SynthVoice.h"

#include <algorithm>
#include <cmath>

#include "audio/SynthFilter.h"
#include "audio/SynthRate.h"

namespace kickvale {
namespace {

// Vibrato and filter sweeps are retuned once per block of samples.
constexpr int kControlBlock = 16;

// 2^(cents / 1200) to first order; exact enough for vibrato depths of a few tens of cents.
float CentsToRatio(float cents) {
    // The factor is ln 2 / 1200. At 50 cents this gives 1.02888 where the exact ratio is 1.02930.
    return 1.0f + cents * 0.000577623f;
}

}  // namespace

SynthVoice::SynthVoice(const Settings& settings) : settings_(settings) {}

float SynthVoice::MidiToHz(float midiNote) {
    // Twelve semitones double the frequency, so note 81 gives 880 Hz.
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

void SynthVoice::Play(SynthTrack& track, float start, float held, float midiNote, float velocity) {
    auto found = rendered_.find({held, midiNote});
    if (found == rendered_.end()) {
        found = rendered_.emplace(std::make_pair(held, midiNote), Render(held, midiNote)).first;
    }
    track.AddScaled(track.IndexAt(start), found->second, velocity);
}

std::vector<float> SynthVoice::Render(float held, float midiNote) const {
    const Settings& s = settings_;
    const float hz = MidiToHz(midiNote);
    const float detuneRatio = std::exp2(s.detuneCents / 1200.0f);
    SynthOscillator main(s.wave, hz);
    SynthOscillator second(s.wave, hz * detuneRatio, 0.37f);
    SynthOscillator modulator(SynthOscillator::Wave::Sine, hz * s.fmRatio);
    const bool twin = s.detuneCents > 0.0f;
    const bool fm = s.fmRatio > 0.0f && s.wave == SynthOscillator::Wave::Sine;
    const bool filtered = s.cutoffRatio > 0.0f;
    SynthFilter lowPass(SynthFilter::Mode::LowPass, hz * s.cutoffRatio, s.resonance);

    // The extra sample means that a duration of zero still yields one sample.
    const int count =
        static_cast<int>(std::lround(s.envelope.Duration(held) * kSynthSampleRate)) + 1;
    std::vector<float> note(static_cast<std::size_t>(count), 0.0f);
    const float dt = 1.0f / static_cast<float>(kSynthSampleRate);
    // Two oscillators at 0.6 each add up to 1.2 times a single one when their peaks meet, rather
    // than twice.
    const float gain = s.gain * (twin ? 0.6f : 1.0f);
    float* out = note.data();
    const SynthEnvelope envelope = s.envelope;  // local, so stores to `out` can't alias it
    const float fmIndex = s.fmIndex;
    for (int blockStart = 0; blockStart < count; blockStart += kControlBlock) {
        const int blockEnd = std::min(count, blockStart + kControlBlock);
        const float t0 = static_cast<float>(blockStart) * dt;
        if (s.vibratoCents > 0.0f && t0 > s.vibratoDelay) {
            // Vibrato deepens over a quarter of a second after the delay, so it does not jump in:
            // 0.125 s past it, the depth is half of vibratoCents.
            const float depth = std::fmin((t0 - s.vibratoDelay) * 4.0f, 1.0f) * s.vibratoCents;
            const float ratio = CentsToRatio(depth * SynthOscillator::Sine(s.vibratoHz * t0));
            main.SetFrequency(hz * ratio);
            // The same ratio on both oscillators keeps their detuning constant while the pitch
            // wavers.
            second.SetFrequency(hz * detuneRatio * ratio);
        }
        if (filtered && s.cutoffFollow > 0.0f) {
            const float env = s.envelope.Level(t0, held);
            // With cutoffFollow 0.5 and an envelope level of 0.4 the factor is 1 - 0.5 * 0.6 =
            // 0.7, so an 800 Hz cutoff drops to 560 Hz. At full level the cutoff is unchanged.
            lowPass.SetCutoff(hz * s.cutoffRatio * (1.0f - s.cutoffFollow * (1.0f - env)));
        }
        // Copies whose address never escapes stay in registers through the inner loop.
        SynthFilter filter = lowPass;
        for (int i = blockStart; i < blockEnd; ++i) {
            const float env = envelope.Level(static_cast<float>(i) * dt, held);
            // The envelope scales the modulation here and the output below, so an FM note loses
            // its overtones as it gets quieter.
            float value = fm ? main.NextSine(fmIndex * env * modulator.Next()) : main.Next();
            if (twin) value += second.Next();
            if (filtered) value = filter.Process(value);
            out[i] = value * env * gain;
        }
        // Carries the filter's memory into the next block; without it each block would resume from
        // an outdated state and the sound would break at block edges.
        lowPass = filter;
    }
    return note;
}

}  // namespace kickvale
