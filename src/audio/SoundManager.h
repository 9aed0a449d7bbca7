#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kickvale {

class AudioSource;
struct AudioClip;

// The game's one audio service: a looping music source and one new source per sound effect,
// on a scene object "SoundManager" that survives screen loads, so music carries on across
// screens and an effect outlives the screen that started it. Made by the first operation that
// needs it. Volumes, mute switches and the music flag are process-wide and never stored: every
// launch starts with music and effects on.
class SoundManager : public ComponentOf<SoundManager> {
public:
    static const ComponentType& StaticType();

    static constexpr float MaxVolume_BGM = 1.0f;  // what switching music back on applies
    static constexpr float MaxVolume_SFX = 1.0f;
    static inline float MenuBGMVolume = 0.75f;    // declared only; the screens pass their own
    static inline float InGameBGMVolume = 0.15f;  // declared only; the screens pass their own

    // Every live effect source, oldest first; a source leaves the list when it is released.
    std::vector<AudioSource*> sfxSources;
    AudioSource* bgmSource = nullptr;

    // The manager, made on first use; remade if its object was destroyed.
    static SoundManager& GetInstance();

    static bool IsSFXMuted() { return isSFXMuted; }
    static bool IsMusicMuted() { return isMusicMuted; }
    static bool IsBGMusicPlaying() { return isBGMusicPlaying; }

    // Stops the music only if it plays; otherwise the playing flag keeps its value.
    static void StopBGM();
    // Ignored while music is flagged as playing, whatever the clip: call StopBGM first.
    // Starts at the source's current volume. No clip changes nothing (a flag raised for
    // silence could never be cleared, as StopBGM only clears it for a playing source).
    static void PlayBGM(const AudioClip* bgmClip);

    // Volumes are 0..1 by convention and passed on unchecked.
    static void SetBGMVolume(float newVolume);
    static void SetSFXVolume(float newVolume);
    static void SetGlobalVolume(float newVolume);
    static void AdjustSoundImmediate();
    static float GetSFXVolume();

    // Each effect plays once on a new source, released after the clip's nominal length (pitch
    // not counted, so a slowed sound is cut short). A voice-over ignores the effects mute. A
    // missing clip plays nothing; its source is released as if the clip lasted 0 s.
    static void PlaySFX(const AudioClip* sfxClip, bool isVoiceOver);
    static void PlayDelayedSFX(const AudioClip* sfxClip, float delayInSecs, bool isVoiceOver);
    static void PlaySFXRandomized(const AudioClip* sfxClip);  // pitch 0.85..1.2
    // Loops the clip at the effects volume times volumeMultiplier for duration seconds.
    static void PlaySFXFixedDuration(const AudioClip* sfxClip, float duration,
                                     float volumeMultiplier);

    // The music goes on silently while muted; unmuting applies full volume, not the screen's,
    // until the next volume operation.
    static void DisableMusicImmediate();
    static void EnableMusicImmediate();
    static void DisableSoundImmediate();
    static void EnableSoundImmediate();

    // Back to launch values: initial volumes, switches off, music not flagged. The manager
    // itself stays (it belongs to its engine and goes with it). For tests.
    static void ResetForTests();

private:
    static float GetBGMVolume();

    void init();
    // A new listed effect source holding the clip, played once at the given volume.
    AudioSource* GetSFXSource(const AudioClip* sfxClip, float volume);
    void RemoveSFXSource(AudioSource* sfxSource);
    void RemoveSFXSource(AudioSource* sfxSource, float delay);
    void RemoveSFXSourceFixedLength(AudioSource* sfxSource, float length);
    void Release(const Ref<AudioSource>& sfxSource);

    static inline Ref<SoundManager> instance;
    static inline float CurrentVolumeNormalized_BGM = 1.0f;
    static inline float CurrentVolumeNormalized_SFX = 1.0f;
    static inline bool isSFXMuted = false;
    static inline bool isBGMusicPlaying = false;
    static inline bool isMusicMuted = false;
};

}  // namespace kickvale
