#pragma once

#include <cstdint>

#include "audio/SynthFilter.h"
#include "audio/SynthTrack.h"

namespace kickvale {

// Unpitched hits built from a falling sine (thumps, kick drums, timpani) or filtered noise
// (snares, hats, claps, cymbals). Times in seconds.
class SynthPercussion {
public:
    // A sine gliding from `startHz` to `endHz` (time constant `sweep`) that dies away with time
    // constant `decay`.
    static void Thump(SynthTrack& track, float start, float startHz, float endHz, float sweep,
                      float decay, float gain);

    // A burst of white noise through one filter, dying away with time constant `decay`.
    static void NoiseHit(SynthTrack& track, float start, SynthFilter::Mode mode, float cutoffHz,
                         float q, float decay, float gain, std::uint32_t seed);
};

}  // namespace kickvale
