#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace kickvale {

// Sound through the page's WebAudio context. Each clip's samples are handed over once and
// become a buffer at its first play; pitch is the playback rate and reaches a playing voice at
// once. Browsers start sound only after a touch: until then effects are dropped and looping
// voices (the music) wait for it. The hidden tab suspends the context. A clip that comes
// without samples is synthesised at its first play (the page has one thread) and kept here.
class WebAudio : public AudioDevice {
public:
    void Play(std::uint64_t voice, const AudioClip& clip, float volume, float pitch, bool loop,
              float delaySeconds) override;
    void Stop(std::uint64_t voice) override;
    void SetVolume(std::uint64_t voice, float volume) override;
    void SetPitch(std::uint64_t voice, float pitch) override;

private:
    struct Handed {
        int id = 0;
        const float* samples = nullptr;
        std::size_t count = 0;
    };
    int ClipId(const AudioClip& clip, const std::vector<float>& samples);
    const std::vector<float>& SamplesOf(const AudioClip& clip);

    std::unordered_map<const AudioClip*, Handed> clipIds_;
    std::unordered_map<const AudioClip*, std::vector<float>> made_;
};

}  // namespace kickvale
