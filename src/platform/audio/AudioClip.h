#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kickvale {

// A sound: mono samples in [-1, 1]. The length is what the game's timing reads; backends play
// the samples. A clip may come without samples but with `make`: then only a backend that
// really plays it calls `make` (once, possibly on a worker thread, so `make` must touch no
// shared state), and tools, tests and headless runs never pay for the sound.
struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    int sampleRate = 44100;
    std::vector<float> samples;
    std::function<std::vector<float>()> make;
};

}  // namespace kickvale
