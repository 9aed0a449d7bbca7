#pragma once

#include <string>
#include <vector>

namespace kickvale {

// A sound held in memory: mono samples in [-1, 1]. The length is what the game's timing reads;
// backends play the samples.
struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    int sampleRate = 44100;
    std::vector<float> samples;
};

}  // namespace kickvale
