#pragma once

#include <map>
#include <utility>
#include <vector>

#include "audio/SynthEnvelope.h"
#include "audio/SynthOscillator.h"
#include "audio/SynthTrack.h"

namespace kickvale {

// A pitched instrument: one or two oscillators, an envelope, an optional low-pass that can open
// with the envelope (brass), vibrato and sine phase modulation (bells, electric piano).
class SynthVoice {
public:
    struct Settings {
        SynthOscillator::Wave wave = SynthOscillator::Wave::Sine;
        SynthEnvelope envelope{0.01f, 0.1f, 0.7f, 0.2f};
        float gain = 1.0f;
        float detuneCents = 0.0f;   // > 0 adds a second, detuned oscillator for width
        float cutoffRatio = 0.0f;   // low-pass at this multiple of the note's pitch; 0 = none
        float cutoffFollow = 0.0f;  // 0..1, how far the cutoff closes as the envelope falls
        float resonance = 0.7071f;
        float vibratoHz = 0.0f;
        float vibratoCents = 0.0f;
        float vibratoDelay = 0.0f;  // seconds before vibrato sets in
        float fmRatio = 0.0f;       // sine wave only: modulator at this multiple of the pitch
        float fmIndex = 0.0f;       // modulation depth in cycles, fading with the envelope
    };

    explicit SynthVoice(const Settings& settings);

    // Adds one note: `start` and `held` in seconds, `midiNote` 69 = A4 (440 Hz). A note is
    // rendered once per pitch and length and reused, as tunes repeat themselves a lot.
    void Play(SynthTrack& track, float start, float held, float midiNote, float velocity = 1.0f);

    static float MidiToHz(float midiNote);

private:
    std::vector<float> Render(float held, float midiNote) const;

    Settings settings_;
    std::map<std::pair<float, float>, std::vector<float>> rendered_;  // by (held, note)
};

}  // namespace kickvale
