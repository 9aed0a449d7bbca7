#pragma once

#include <cstdint>

namespace kickvale {

struct AudioClip;

// What a backend does with sound. Voices are numbered by the audio sources that own them; the
// game's timing never depends on the device (a source knows its own play time).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(std::uint64_t voice, const AudioClip& clip, float volume, float pitch,
                      bool loop, float delaySeconds) = 0;
    virtual void Stop(std::uint64_t voice) = 0;
    virtual void SetVolume(std::uint64_t voice, float volume) = 0;
    virtual void SetPitch(std::uint64_t voice, float pitch) = 0;
};

}  // namespace kickvale
