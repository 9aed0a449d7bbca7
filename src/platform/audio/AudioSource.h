#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace kickvale {

struct AudioClip;

// Plays one clip on the backend's audio device, as voice InstanceId(). The source keeps its own
// time in game time, so IsPlaying() never asks the device: a clip plays for its length divided
// by the pitch (pitch 2 ends in half the time; pitch 0 holds it for ever).
//
// Volume and pitch are changed through SetVolume() and SetPitch(), which reach a voice that is
// playing; clip and loop are read when Play() starts the voice.
class AudioSource : public ComponentOf<AudioSource> {
public:
    static const ComponentType& StaticType();

    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;

    AudioSource() = default;
    AudioSource(const AudioSource& other);  // a copy is silent until played

    float Volume() const { return volume_; }
    float Pitch() const { return pitch_; }
    void SetVolume(float volume);  // 0..1; other values go to the device as given
    void SetPitch(float pitch);    // 1 is the clip's own speed

    // Starts the clip from its beginning (again, if it plays). Without a clip nothing plays.
    void Play();
    // As Play, the sound starting after seconds of game time; IsPlaying() is true meanwhile.
    void PlayDelayed(float seconds);
    void Stop();
    // True from Play until the clip has run out (for ever when looping), false after Stop.
    bool IsPlaying() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    double ClipTime(double now) const;  // seconds of the clip played by time now

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool playing_ = false;     // a voice was started and not stopped
    bool looping_ = false;     // loop as it was at Play
    float length_ = 0.0f;      // the clip's length at Play
    double anchorTime_ = 0.0;  // game time at which the clip was at anchorClipTime_
    double anchorClipTime_ = 0.0;
};

}  // namespace kickvale
