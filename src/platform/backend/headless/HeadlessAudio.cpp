/*
 * Turns playback calls into bookkeeping: a map of voices by id, from which only Stop removes, and
 * a log of clip names.
 */
#include "platform/backend/headless/HeadlessAudio.h"

#include "platform/audio/AudioClip.h"

namespace kickvale {

void HeadlessAudio::Play(std::uint64_t voice, const AudioClip& clip, float volume, float pitch,
                         bool loop, float delaySeconds) {
    playing_[voice] = {clip.name, volume, pitch, loop, delaySeconds};
    // Replaying a voice overwrites its map entry but adds another name here; from 10000 names on,
    // the log stays as it is.
    if (started_.size() < 10000) started_.push_back(clip.name);
}

void HeadlessAudio::Stop(std::uint64_t voice) {
    playing_.erase(voice);
}

void HeadlessAudio::SetVolume(std::uint64_t voice, float volume) {
    if (auto it = playing_.find(voice); it != playing_.end()) it->second.volume = volume;
}

void HeadlessAudio::SetPitch(std::uint64_t voice, float pitch) {
    if (auto it = playing_.find(voice); it != playing_.end()) it->second.pitch = pitch;
}

}  // namespace kickvale
