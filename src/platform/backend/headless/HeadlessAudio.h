#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace kickvale {

// Plays nothing; remembers what it was asked, so tests can look.
class HeadlessAudio : public AudioDevice {
public:
    struct Voice {
        std::string clip;
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        float delay = 0.0f;
    };

    void Play(std::uint64_t voice, const AudioClip& clip, float volume, float pitch, bool loop,
              float delaySeconds) override;
    void Stop(std::uint64_t voice) override;
    void SetVolume(std::uint64_t voice, float volume) override;
    void SetPitch(std::uint64_t voice, float pitch) override;

    const std::map<std::uint64_t, Voice>& Playing() const { return playing_; }
    const std::vector<std::string>& Started() const { return started_; }  // clip names, in order
    // Forgets the clips started so far and frees their record.
    void ClearStarted() { std::vector<std::string>().swap(started_); }

private:
    // Keyed by the caller's voice id, so a second Play with the same id replaces the entry. A
    // voice without loop also stays until Stop, since no time passes here.
    std::map<std::uint64_t, Voice> playing_;
    std::vector<std::string> started_;
};

}  // namespace kickvale
