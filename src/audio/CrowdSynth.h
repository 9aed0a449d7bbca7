#pragma once

#include <array>
#include <cstdint>

#include "audio/SynthCurve.h"
#include "audio/SynthTrack.h"

namespace kickvale {

// Crowd sounds: many voices singing or shouting a vowel, hands clapping, the roar of a stand.
// Times in seconds from `start`.
class CrowdSynth {
public:
    struct Chorus {
        int voices = 16;
        SynthCurve pitchHz{{0.0f, 200.0f}};            // the crowd's central pitch over time
        SynthCurve level{{0.0f, 0.0f}, {1.0f, 0.0f}};  // loudness; its last key ends the sound
        float spreadSemitones = 3.0f;  // voices scatter this far around the central pitch
        float wobbleCents = 30.0f;     // each voice's own slow drift
        float syllableRate = 0.0f;     // > 0 chops voices into syllables: talk, not a shout
        std::array<float, 3> formantHz{700.0f, 1200.0f, 2500.0f};  // the vowel
        std::array<float, 3> formantGain{1.0f, 0.6f, 0.25f};
        float breath = 0.3f;      // noise mixed into the voices
        float distanceHz = 0.0f;  // low-pass for far-off voices; 0 = close by
        std::uint32_t seed = 1;
    };

    static void Sing(SynthTrack& track, float start, const Chorus& chorus);

    // One clap of many hands spread over `spread` seconds.
    static void Clap(SynthTrack& track, float start, int hands, float spread, float gain,
                     std::uint32_t seed);

    // Broadband noise of a full stand around `centreHz`, loudness following `level`.
    static void Roar(SynthTrack& track, float start, const SynthCurve& level, float centreHz,
                     std::uint32_t seed);
};

}  // namespace kickvale
