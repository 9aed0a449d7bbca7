#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

namespace kickvale {

// Sound through SDL2_mixer. Each clip is converted once per pitch to the mixer's own format;
// pitch is approximated by resampling (which also changes the length, as a tape would) and is
// quantised to steps of kPitchStep. A pitch change takes effect at the voice's next play.
// A delayed play waits in a list and starts at the first frame after it is due.
//
// A clip that comes without samples is made by its `make` on a worker thread the first time it
// plays; its voice starts at the first frame after the samples are ready. The mixer runs in
// mono, as every clip is, so a clip played at its own pitch is held once, as 16-bit samples;
// the float samples of a clip longer than kKeepSourceSeconds are dropped once converted (they
// are made again should it play at another pitch), shorter ones are kept for their pitches.
class SdlAudio : public AudioDevice {
public:
    static constexpr float kPitchStep = 0.02f;
    static constexpr float kKeepSourceSeconds = 1.0f;

    // enabled false: no device is opened and nothing plays (offscreen tools and tests).
    explicit SdlAudio(bool enabled);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return open_; }

    void Play(std::uint64_t voice, const AudioClip& clip, float volume, float pitch, bool loop,
              float delaySeconds) override;
    void Stop(std::uint64_t voice) override;
    void SetVolume(std::uint64_t voice, float volume) override;
    void SetPitch(std::uint64_t voice, float pitch) override;

    // Starts delayed voices that are due and voices whose clip has been made; called once per
    // frame.
    void Pump();
    // Bytes of sound held: converted chunks and the float samples kept to convert from.
    std::size_t HeldBytes() const;
    // Clips being made on a worker thread just now.
    std::size_t Making() const;

    // Mono float samples at fromRate to interleaved 16-bit frames at toRate, each sample
    // repeated over channels. pitch > 1 plays faster and higher.
    static std::vector<std::int16_t> Convert(const std::vector<float>& samples, int fromRate,
                                             int toRate, int channels, float pitch);

private:
    struct Converted {
        const float* source =
            nullptr;  // the clip's buffer when converted: a replaced clip reconverts
        std::size_t sourceSize = 0;
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    struct Pending {
        const AudioClip* clip = nullptr;
        int pitchStep = 0;
        float volume = 1.0f;
        bool loop = false;
        std::uint64_t startMs = 0;
    };
    // The samples of a clip that came without them.
    struct Made {
        std::future<std::vector<float>> job;
        std::vector<float> samples;
        bool ready = false;
    };
    enum class Chunk { Ready, Making, Silent };

    // The samples to convert clip from; null while they are being made.
    const std::vector<float>* SamplesOf(const AudioClip& clip);
    Chunk ChunkFor(const AudioClip& clip, int pitchStep, Mix_Chunk*& chunk);
    void Start(std::uint64_t voice, Mix_Chunk* chunk, float volume, bool loop);
    int ChannelOf(std::uint64_t voice) const;  // -1 when the voice holds no channel

    bool open_ = false;
    bool subsystem_ = false;
    int rate_ = 44100;
    int channels_ = 2;
    std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Converted>> chunks_;
    std::map<const AudioClip*, Made> made_;
    std::map<std::uint64_t, Pending> pending_;
    std::map<std::uint64_t, int> voiceChannel_;
    std::vector<std::uint64_t> channelOwner_;  // voice last started on each channel
};

}  // namespace kickvale
