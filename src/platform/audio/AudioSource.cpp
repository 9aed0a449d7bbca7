/*
 * Plays a clip on the backend's device while working out from game time alone how far it has got.
 * PlayDelayed sets an anchor, a pair of game time and clip position, and ClipTime extrapolates
 * from it at the current pitch. IsPlaying compares that position with the stored length, and
 * SetVolume and SetPitch use the answer to decide whether the device needs telling.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

// The volume and pitch fields name the stored members directly, while the operations go through
// the setters, which also reach a playing voice.
const ComponentType& AudioSource::StaticType() {
    static const ComponentType type = TypeBuilder<AudioSource>("AudioSource")
                                          .Field("clip", &AudioSource::clip)
                                          .Field("volume", &AudioSource::volume_)
                                          .Field("pitch", &AudioSource::pitch_)
                                          .Field("loop", &AudioSource::loop)
                                          .Field("playOnAwake", &AudioSource::playOnAwake)
                                          .Op("Play", &AudioSource::Play)
                                          .Op("PlayDelayed", &AudioSource::PlayDelayed)
                                          .Op("Stop", &AudioSource::Stop)
                                          .Op("SetVolume", &AudioSource::SetVolume)
                                          .Op("SetPitch", &AudioSource::SetPitch)
                                          .Build();
    return type;
}

// The play state keeps its defaults; copying it would make the new source report a voice it never
// started.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

void AudioSource::Awake() {
    // Checked here so that a disabled source stays quiet instead of logging the refusal in
    // PlayDelayed.
    if (playOnAwake && IsEnabled()) Play();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (IsPlaying()) GetEngine().GetBackend().Audio().SetVolume(InstanceId(), volume_);
}

void AudioSource::SetPitch(float pitch) {
    if (playing_) {
        // The part played so far keeps the old speed; the rest runs at the new one.
        const double now = GetEngine().Time();
        // Must come before `pitch_` changes, since ClipTime uses it. A 4 s clip switched from
        // pitch 1 to 2 after 1 s is anchored at 1 s; the other 3 s take 1.5 s. During a delay the
        // anchor lies ahead and stays put.
        if (now > anchorTime_) {
            anchorClipTime_ = ClipTime(now);
            anchorTime_ = now;
        }
    }
    pitch_ = pitch;
    if (IsPlaying()) GetEngine().GetBackend().Audio().SetPitch(InstanceId(), pitch_);
}

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float seconds) {
    // A refused call changes nothing, so a voice already started goes on. A missing clip, by
    // contrast, stops it.
    if (!IsActiveAndEnabled()) {
        Log::Write("AudioSource cannot play " + (clip ? clip->name : std::string("nothing")) +
                   " while inactive or disabled");
        return;
    }
    if (!clip) {
        Stop();
        return;
    }
    const float delay = std::max(0.0f, seconds);
    playing_ = true;
    looping_ = loop;
    length_ = clip->length;
    anchorTime_ = GetEngine().Time() + static_cast<double>(delay);
    anchorClipTime_ = 0.0;
    GetEngine().GetBackend().Audio().Play(InstanceId(), *clip, volume_, pitch_, loop, delay);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    GetEngine().GetBackend().Audio().Stop(InstanceId());
}

bool AudioSource::IsPlaying() const {
    if (!playing_) return false;
    if (looping_) return true;
    const double now = GetEngine().Time();
    if (now < anchorTime_) return true;  // waiting out its delay
    return ClipTime(now) < static_cast<double>(length_);
}

double AudioSource::ClipTime(double now) const {
    return anchorClipTime_ + std::max(0.0, now - anchorTime_) * static_cast<double>(pitch_);
}

}  // namespace kickvale
