#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace kickvale {

// Sound through the page's WebAudio context. Each clip's samples are handed over once and
// become a buffer at its first play; pitch is the playback rate and reaches a playing voice at
// once. Browsers start sound only after a touch: until then (and while the tab is hidden)
// effects are dropped and looping voices (the music) wait here, not yet synthesised, and start
// when sound does. A clip that comes without samples is synthesised at its first play (the page
// has one thread) and kept here. One per page.
class WebAudio : public AudioDevice {
public:
    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void Play(std::uint64_t voice, const AudioClip& clip, float volume, float pitch, bool loop,
              float delaySeconds) override;
    void Stop(std::uint64_t voice) override;
    void SetVolume(std::uint64_t voice, float volume) override;
    void SetPitch(std::uint64_t voice, float pitch) override;

    // Makes the samples of the voices that wait, so they start at once when sound does.
    void PrepareWaiting();
    // The page's sound runs now: the waiting voices start.
    void StartWaiting();

private:
    struct Handed {
        int id = 0;
        const float* samples = nullptr;
        std::size_t count = 0;
    };
    struct Waiting {
        const AudioClip* clip = nullptr;
        float volume = 1.0f;
        float pitch = 1.0f;
        float delaySeconds = 0.0f;
    };
    int ClipId(const AudioClip& clip, const std::vector<float>& samples);
    const std::vector<float>& SamplesOf(const AudioClip& clip);

    std::unordered_map<const AudioClip*, Handed> clipIds_;
    std::unordered_map<const AudioClip*, std::vector<float>> made_;
    std::map<std::uint64_t, Waiting> waiting_;  // by voice, started in the order asked
};

}  // namespace kickvale
