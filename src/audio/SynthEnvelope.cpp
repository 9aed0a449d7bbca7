/*
 * Raises the envelope times to small minimums so that no inverse divides by zero.
 */
#include "audio/SynthEnvelope.h"

#include <algorithm>

namespace kickvale {

// The inverses read the clamped members, which must stay declared before them.
SynthEnvelope::SynthEnvelope(float attack, float decay, float sustain, float release)
    : attack_(std::max(attack, 0.0005f)),
      decay_(std::max(decay, 0.0005f)),
      sustain_(std::clamp(sustain, 0.0f, 1.0f)),
      release_(std::max(release, 0.001f)),
      inverseAttack_(1.0f / attack_),
      inverseDecay_(1.0f / decay_),
      inverseRelease_(1.0f / release_) {}

}  // namespace kickvale
