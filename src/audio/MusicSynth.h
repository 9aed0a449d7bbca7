#pragma once

#include "platform/audio/AudioClip.h"

namespace kickvale {

// The game's three tunes, written as scores and rendered through SynthVoice. The two background
// tunes loop without a seam; the fanfare plays once.
class MusicSynth {
public:
    static AudioClip MakeMenuMusic();
    static AudioClip MakeIdleMusic();
    static AudioClip MakeWinnerMusic();
};

}  // namespace kickvale
