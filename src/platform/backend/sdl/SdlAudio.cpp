/*
 * Plays clips through SDL_mixer, each converted beforehand to the device's rate and channels at a
 * fixed pitch. Play asks ChunkFor for the converted clip, which gets its samples from SamplesOf,
 * running clip.make on another thread where the clip has no samples of its own. What is ready
 * starts on a free channel; what is delayed or still being made waits in pending_ until Pump
 * starts it, so Pump has to be called regularly. Clips are remembered by address, so they must
 * stay in place while in use.
 */
#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace kickvale {
namespace {

constexpr int kChannels = 32;
constexpr std::uint64_t kFree = ~std::uint64_t{0};  // a channel no voice holds

int Volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(bool enabled) {
    if (!enabled) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("No sound: ") + SDL_GetError());
        return;
    }
    // Set apart from open_, so the destructor also leaves the subsystem when no device could be
    // opened.
    subsystem_ = true;
    // Mono, as the clips are: SDL spreads it over the speakers.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        Log::Write(std::string("No sound: ") + Mix_GetError());
        return;
    }
    Uint16 format = 0;
    // rate_ and channels_ take what the device really runs at, which Convert then aims for. With
    // open_ still false the destructor would not close the device, hence the close here.
    if (Mix_QuerySpec(&rate_, &format, &channels_) == 0 || format != AUDIO_S16SYS ||
        channels_ < 1) {
        Log::Write("No sound: the device did not take 16-bit samples");
        Mix_CloseAudio();
        return;
    }
    Mix_AllocateChannels(kChannels);
    channelOwner_.assign(kChannels, kFree);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    for (auto& [clip, made] : made_) {
        if (made.job.valid()) made.job.wait();
    }
    if (open_) {
        // Channels are halted before the chunks go, since the mixer reads the samples that the
        // entries in chunks_ own.
        Mix_HaltChannel(-1);
        for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted->chunk);
        chunks_.clear();
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::int16_t> SdlAudio::Convert(const std::vector<float>& samples, int fromRate,
                                            int toRate, int channels, float pitch) {
    std::vector<std::int16_t> out;
    if (samples.empty() || fromRate <= 0 || toRate <= 0 || channels < 1 || !(pitch > 0.0f)) {
        return out;
    }
    // Source samples per output frame: 22050 Hz at pitch 1 on a 44100 Hz device gives 0.5, so 100
    // samples become 200 frames and frame 3 lies halfway between samples 1 and 2.
    const double step = static_cast<double>(fromRate) * pitch / toRate;
    const auto frames = static_cast<std::size_t>(static_cast<double>(samples.size()) / step);
    out.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(at);
        const float a = samples[std::min(k, samples.size() - 1)];
        const float b = samples[std::min(k + 1, samples.size() - 1)];
        const float v =
            std::clamp(a + (b - a) * static_cast<float>(at - static_cast<double>(k)), -1.0f, 1.0f);
        const auto sample = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        for (int c = 0; c < channels; ++c) out.push_back(sample);
    }
    return out;
}

const std::vector<float>* SdlAudio::SamplesOf(const AudioClip& clip) {
    if (!clip.samples.empty() || !clip.make) return &clip.samples;
    Made& made = made_[&clip];
    if (made.ready) return &made.samples;
    if (!made.job.valid()) made.job = std::async(std::launch::async, clip.make);
    // A wait of zero only asks whether the job is done; null tells the caller to try again later
    // instead of blocking the frame.
    if (made.job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    made.samples = made.job.get();
    made.ready = true;
    return &made.samples;
}

SdlAudio::Chunk SdlAudio::ChunkFor(const AudioClip& clip, int pitchStep, Mix_Chunk*& chunk) {
    chunk = nullptr;
    const auto key = std::make_pair(&clip, pitchStep);
    // A made clip is answered from chunks_ alone: its source may have been dropped below, and
    // SamplesOf would start the job again.
    if (const auto it = chunks_.find(key); it != chunks_.end() && clip.make) {
        chunk = it->second->chunk;
        return chunk ? Chunk::Ready : Chunk::Silent;
    }
    const std::vector<float>* samples = SamplesOf(clip);
    if (!samples) return Chunk::Making;
    auto& slot = chunks_[key];
    if (slot && slot->source == samples->data() && slot->sourceSize == samples->size()) {
        chunk = slot->chunk;
        return chunk ? Chunk::Ready : Chunk::Silent;
    }
    if (slot) {
        // The clip was replaced in place: nothing may keep playing the old samples.
        for (int c = 0; c < static_cast<int>(channelOwner_.size()); ++c) {
            if (Mix_GetChunk(c) == slot->chunk) Mix_HaltChannel(c);
        }
        std::erase_if(pending_, [&](const auto& p) {
            return p.second.clip == &clip && p.second.pitchStep == pitchStep;
        });
        Mix_FreeChunk(slot->chunk);
    }
    slot = std::make_unique<Converted>();
    slot->source = samples->data();
    slot->sourceSize = samples->size();
    slot->pcm = Convert(*samples, clip.sampleRate, rate_, channels_,
                        static_cast<float>(pitchStep) * kPitchStep);
    if (!slot->pcm.empty()) {
        // Mix_QuickLoad_RAW does not copy, so pcm must stay unchanged for as long as the chunk
        // exists. Without pcm the chunk stays null and the entry stands for silence.
        slot->chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->pcm.data()),
                              static_cast<Uint32>(slot->pcm.size() * sizeof(std::int16_t)));
    }
    if (clip.make && clip.length > kKeepSourceSeconds) {
        // What plays is held as converted; the source would double it.
        made_.erase(&clip);
    }
    chunk = slot->chunk;
    return chunk ? Chunk::Ready : Chunk::Silent;
}

std::size_t SdlAudio::HeldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, converted] : chunks_)
        bytes += converted->pcm.size() * sizeof(std::int16_t);
    for (const auto& [clip, made] : made_) bytes += made.samples.size() * sizeof(float);
    return bytes;
}

std::size_t SdlAudio::Making() const {
    // get() empties the future, so a job counts until its samples have been collected, even if it
    // has finished.
    return static_cast<std::size_t>(std::count_if(
        made_.begin(), made_.end(), [](const auto& entry) { return entry.second.job.valid(); }));
}

// voiceChannel_ is not updated when a sound ends: if voice 7 ended on channel 3 and voice 9 took
// it, channelOwner_[3] is 9 and voice 7 gets -1.
int SdlAudio::ChannelOf(std::uint64_t voice) const {
    const auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end()) return -1;
    // A finished channel may have been taken by another voice since.
    return channelOwner_[static_cast<std::size_t>(it->second)] == voice ? it->second : -1;
}

void SdlAudio::Start(std::uint64_t voice, Mix_Chunk* chunk, float volume, bool loop) {
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // With every channel busy the sound is dropped, not queued.
    if (channel < 0 || channel >= static_cast<int>(channelOwner_.size())) return;
    Mix_Volume(channel, Volume(volume));
    channelOwner_[static_cast<std::size_t>(channel)] = voice;
    voiceChannel_[voice] = channel;
}

void SdlAudio::Play(std::uint64_t voice, const AudioClip& clip, float volume, float pitch,
                    bool loop, float delaySeconds) {
    if (!open_) return;
    Stop(voice);
    Pending play;
    play.clip = &clip;
    // Pitch is rounded to whole steps, at least one, so close pitches share one converted copy.
    play.pitchStep = std::max(1, static_cast<int>(std::lround(pitch / kPitchStep)));
    play.volume = volume;
    play.loop = loop;
    play.startMs = SDL_GetTicks64();
    if (delaySeconds > 0.0f) {
        play.startMs += static_cast<std::uint64_t>(std::lround(delaySeconds * 1000.0f));
        // Made now, so that it is ready when due.
        Mix_Chunk* chunk = nullptr;
        // A clip that is ready and one still being made both wait for the due time; only a clip
        // without sound is given up.
        if (ChunkFor(clip, play.pitchStep, chunk) == Chunk::Silent) return;
        pending_[voice] = play;
        return;
    }
    Mix_Chunk* chunk = nullptr;
    switch (ChunkFor(clip, play.pitchStep, chunk)) {
        case Chunk::Ready:
            Start(voice, chunk, volume, loop);
            break;
        case Chunk::Making:
            // startMs is already due, so Pump starts the voice as soon as the samples are there.
            pending_[voice] = play;
            break;
        case Chunk::Silent:
            break;
    }
}

void SdlAudio::Stop(std::uint64_t voice) {
    if (!open_) return;
    pending_.erase(voice);
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelOwner_[static_cast<std::size_t>(channel)] = kFree;
    }
    voiceChannel_.erase(voice);
}

void SdlAudio::SetVolume(std::uint64_t voice, float volume) {
    if (!open_) return;
    if (auto it = pending_.find(voice); it != pending_.end()) it->second.volume = volume;
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, Volume(volume));
}

// The pitch is worked into the samples before they play, so a sounding voice keeps the one it
// started with.
void SdlAudio::SetPitch(std::uint64_t, float) {}

void SdlAudio::Pump() {
    if (!open_ || pending_.empty()) return;
    const std::uint64_t now = SDL_GetTicks64();
    for (auto it = pending_.begin(); it != pending_.end();) {
        const Pending due = it->second;
        Mix_Chunk* chunk = nullptr;
        // An entry not yet due is treated like one still being made: it stays for a later call.
        const Chunk state =
            due.startMs <= now ? ChunkFor(*due.clip, due.pitchStep, chunk) : Chunk::Making;
        if (state == Chunk::Making) {
            ++it;
            continue;
        }
        const std::uint64_t voice = it->first;
        it = pending_.erase(it);
        if (state == Chunk::Ready) Start(voice, chunk, due.volume, due.loop);
    }
}

}  // namespace kickvale
