#include "platform/backend/web/WebAudio.h"

#include <emscripten.h>

#include "platform/audio/AudioClip.h"

// Voice numbers fit a double exactly up to 2^53, far beyond any game's count of sources.
// clang-format off
EM_JS(void, kv_add_clip, (int id, const float* samples, int count, int rate), {
    Module.kv.addClip(id, samples, count, rate);
});
EM_JS(void, kv_play, (double voice, int clip, float volume, float pitch, int loop, float delay), {
    Module.kv.play(voice, clip, volume, pitch, loop, delay);
});
EM_JS(void, kv_stop, (double voice), { Module.kv.stop(voice); });
EM_JS(void, kv_set_volume, (double voice, float volume), { Module.kv.setVolume(voice, volume); });
EM_JS(void, kv_set_pitch, (double voice, float pitch), { Module.kv.setPitch(voice, pitch); });
EM_JS(int, kv_sound_running, (), { return Module.kv.soundRunning() ? 1 : 0; });
// clang-format on

namespace kickvale {
namespace {

WebAudio* g_audio = nullptr;

}  // namespace

WebAudio::WebAudio() {
    g_audio = this;
}

WebAudio::~WebAudio() {
    if (g_audio == this) g_audio = nullptr;
}

const std::vector<float>& WebAudio::SamplesOf(const AudioClip& clip) {
    if (!clip.samples.empty() || !clip.make) return clip.samples;
    auto it = made_.find(&clip);
    if (it == made_.end()) it = made_.emplace(&clip, clip.make()).first;
    return it->second;
}

int WebAudio::ClipId(const AudioClip& clip, const std::vector<float>& samples) {
    auto it = clipIds_.find(&clip);
    if (it == clipIds_.end()) {
        it = clipIds_.emplace(&clip, Handed{static_cast<int>(clipIds_.size())}).first;
    }
    Handed& handed = it->second;
    // The engine's library (or this device) holds the samples for as long as the device lives,
    // so the page reads them in place; samples made anew are handed over anew.
    if (handed.samples != samples.data() || handed.count != samples.size()) {
        handed.samples = samples.data();
        handed.count = samples.size();
        kv_add_clip(handed.id, handed.samples, static_cast<int>(handed.count), clip.sampleRate);
    }
    return handed.id;
}

void WebAudio::Play(std::uint64_t voice, const AudioClip& clip, float volume, float pitch,
                    bool loop, float delaySeconds) {
    waiting_.erase(voice);
    if (!kv_sound_running()) {
        // Effects asked for now would all sound at once when sound starts.
        if (loop) waiting_[voice] = {&clip, volume, pitch, delaySeconds};
        return;
    }
    const std::vector<float>& samples = SamplesOf(clip);
    if (samples.empty()) return;
    kv_play(static_cast<double>(voice), ClipId(clip, samples), volume, pitch, loop ? 1 : 0,
            delaySeconds);
}

void WebAudio::Stop(std::uint64_t voice) {
    waiting_.erase(voice);
    kv_stop(static_cast<double>(voice));
}

void WebAudio::SetVolume(std::uint64_t voice, float volume) {
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
    kv_set_volume(static_cast<double>(voice), volume);
}

void WebAudio::SetPitch(std::uint64_t voice, float pitch) {
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.pitch = pitch;
    kv_set_pitch(static_cast<double>(voice), pitch);
}

void WebAudio::PrepareWaiting() {
    for (const auto& [voice, waiting] : waiting_) SamplesOf(*waiting.clip);
}

void WebAudio::StartWaiting() {
    std::map<std::uint64_t, Waiting> waiting;
    waiting.swap(waiting_);
    for (const auto& [voice, w] : waiting)
        Play(voice, *w.clip, w.volume, w.pitch, true, w.delaySeconds);
}

}  // namespace kickvale

extern "C" {

EMSCRIPTEN_KEEPALIVE void kv_sound_started() {
    if (kickvale::g_audio) kickvale::g_audio->StartWaiting();
}

}  // extern "C"
