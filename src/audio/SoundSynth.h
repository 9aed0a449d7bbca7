#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"

namespace kickvale {

// Every sound of the game, synthesised. The same clips come out on every run.
class SoundSynth {
public:
    // MenuMusic, CrowdAmbience, IdleMusic (loops); WinnerMusic, GoalCheer, Intercept, Kick,
    // Bounce, ButtonClick, Whistle (one-shots). 44.1 kHz mono, peaks below 0.9.
    static std::vector<AudioClip> MakeGameClips();
    // The same clips with their names and lengths but no samples: each is synthesised by its
    // `make` when a backend first plays it. This is what the game starts with.
    static std::vector<AudioClip> GameClipsToMake();

    static AudioClip MakeCrowdAmbience();
    static AudioClip MakeGoalCheer();
    static AudioClip MakeIntercept();
    static AudioClip MakeKick();
    static AudioClip MakeBounce();
    static AudioClip MakeButtonClick();
    static AudioClip MakeWhistle();
};

}  // namespace kickvale
