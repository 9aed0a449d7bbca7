#pragma once

#include <algorithm>

namespace kickvale {

// Attack-decay-sustain-release, all times in seconds. Closed form (no per-sample state), and the
// curves reach exactly zero, so a note never ends on a step.
class SynthEnvelope {
public:
    SynthEnvelope(float attack, float decay, float sustain, float release);

    // Level in [0, 1] at `t` seconds after note-on for a note held `held` seconds.
    float Level(float t, float held) const {
        if (t <= 0.0f) return 0.0f;
        if (t < held) return HeldLevel(t);
        const float u = (t - held) * inverseRelease_;
        if (u >= 1.0f) return 0.0f;
        return HeldLevel(held) * (1.0f - u) * (1.0f - u);
    }

    // How long the note sounds, release included.
    float Duration(float held) const { return held + release_; }

private:
    float HeldLevel(float t) const {
        if (t < attack_) return t * inverseAttack_;
        const float u = std::min((t - attack_) * inverseDecay_, 1.0f);
        return sustain_ + (1.0f - sustain_) * (1.0f - u) * (1.0f - u);
    }

    float attack_ = 0.0f;
    float decay_ = 0.0f;
    float sustain_ = 0.0f;
    float release_ = 0.0f;
    float inverseAttack_ = 0.0f;
    float inverseDecay_ = 0.0f;
    float inverseRelease_ = 0.0f;
};

}  // namespace kickvale
