/*
 * Plays music and sound effects for the whole game through static calls that reach one manager
 * component, created on first use. Music has a single looping source guarded by a playing flag,
 * while each effect gets a source of its own that a timed task later removes. Volumes, mute flags
 * and the playing flag are static, so they outlast any one manager; the getters combine level and
 * mute flag into the volume to apply.
 */
#include "audio/SoundManager.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& SoundManager::StaticType() {
    static const ComponentType type = TypeBuilder<SoundManager>("SoundManager")
                                          .ReadOnly("sfxSources", &SoundManager::sfxSources)
                                          .ReadOnly("bgmSource", &SoundManager::bgmSource)
                                          .Build();
    return type;
}

SoundManager& SoundManager::GetInstance() {
    SoundManager* manager = instance.Get();
    // A manager whose object is already marked destroyed counts as gone too, even while the
    // reference still resolves.
    if (!manager || manager->Object().IsDestroyed()) {
        SceneObject* object = Engine::Current().CreateObject("SoundManager");
        manager = object->AddComponent<SoundManager>();
        instance = manager;
        // The new music source plays nothing, whatever a destroyed manager was playing; a
        // flag left raised would block PlayBGM for good.
        isBGMusicPlaying = false;
        // Called here by hand, and needed before the manager is returned: callers use bgmSource
        // without checking it.
        manager->init();
    }
    return *manager;
}

void SoundManager::init() {
    bgmSource = Object().AddComponent<AudioSource>();
    bgmSource->loop = true;
    bgmSource->playOnAwake = false;
    bgmSource->SetVolume(GetBGMVolume());
    // Keeps the manager, and with it the music, alive when another scene loads.
    GetEngine().DontDestroyOnLoad(&Object());
}

void SoundManager::StopBGM() {
    SoundManager& manager = GetInstance();
    if (manager.bgmSource->IsPlaying()) {
        manager.bgmSource->Stop();
        isBGMusicPlaying = false;
    }
}

// While music is playing a request is ignored, even for a different clip; call StopBGM first to
// change tunes.
void SoundManager::PlayBGM(const AudioClip* bgmClip) {
    SoundManager& manager = GetInstance();
    if (isBGMusicPlaying || !bgmClip) return;
    isBGMusicPlaying = true;
    manager.bgmSource->clip = bgmClip;
    manager.bgmSource->Play();
}

void SoundManager::SetBGMVolume(float newVolume) {
    CurrentVolumeNormalized_BGM = newVolume;
    AdjustSoundImmediate();
}

void SoundManager::SetSFXVolume(float newVolume) {
    CurrentVolumeNormalized_SFX = newVolume;
    AdjustSoundImmediate();
}

// Stores both levels before a single adjustment, where the two separate setters would run it
// twice.
void SoundManager::SetGlobalVolume(float newVolume) {
    CurrentVolumeNormalized_BGM = newVolume;
    CurrentVolumeNormalized_SFX = newVolume;
    AdjustSoundImmediate();
}

// Goes through the getters, so a muted kind stays at 0 while its stored level changes underneath.
void SoundManager::AdjustSoundImmediate() {
    SoundManager& manager = GetInstance();
    for (AudioSource* source : manager.sfxSources) source->SetVolume(GetSFXVolume());
    const float music = GetBGMVolume();
    Log::Write("BGM Volume: " + FloatText(music));
    manager.bgmSource->SetVolume(music);
    Log::Write("BGM Volume is now: " + FloatText(music));
}

float SoundManager::GetBGMVolume() {
    return isMusicMuted ? 0.0f : CurrentVolumeNormalized_BGM;
}

float SoundManager::GetSFXVolume() {
    return isSFXMuted ? 0.0f : CurrentVolumeNormalized_SFX;
}

// Adds a fresh source for each effect, so overlapping sounds do not cut each other off. The caller
// has to schedule its removal, or sources pile up on the manager's object.
AudioSource* SoundManager::GetSFXSource(const AudioClip* sfxClip, float volume) {
    auto* source = Object().AddComponent<AudioSource>();
    source->loop = false;
    source->playOnAwake = false;
    source->SetVolume(volume);
    source->clip = sfxClip;
    sfxSources.push_back(source);
    return source;
}

// A voice-over starts at the stored effects level even when effects are muted; other sounds start
// at 0 then. The source is still released on time when silent.
void SoundManager::PlaySFX(const AudioClip* sfxClip, bool isVoiceOver) {
    SoundManager& manager = GetInstance();
    AudioSource* source =
        manager.GetSFXSource(sfxClip, isVoiceOver ? CurrentVolumeNormalized_SFX : GetSFXVolume());
    source->Play();
    manager.RemoveSFXSource(source);
}

void SoundManager::PlayDelayedSFX(const AudioClip* sfxClip, float delayInSecs, bool isVoiceOver) {
    SoundManager& manager = GetInstance();
    AudioSource* source =
        manager.GetSFXSource(sfxClip, isVoiceOver ? CurrentVolumeNormalized_SFX : GetSFXVolume());
    source->PlayDelayed(delayInSecs);
    // The wait is added to the clip's length, so a 1.5 s clip delayed by 0.5 s is released after 2
    // s.
    manager.RemoveSFXSource(source, delayInSecs);
}

void SoundManager::PlaySFXRandomized(const AudioClip* sfxClip) {
    SoundManager& manager = GetInstance();
    AudioSource* source = manager.GetSFXSource(sfxClip, GetSFXVolume());
    // A small random pitch change keeps a frequently repeated effect from sounding identical each
    // time.
    source->SetPitch(Random::Range(0.85f, 1.2f));
    source->Play();
    manager.RemoveSFXSource(source);
}

void SoundManager::PlaySFXFixedDuration(const AudioClip* sfxClip, float duration,
                                        float volumeMultiplier) {
    SoundManager& manager = GetInstance();
    AudioSource* source = manager.GetSFXSource(sfxClip, GetSFXVolume() * volumeMultiplier);
    // Repeats the clip until the release ends it: a 0.5 s clip with a duration of 2 is heard four
    // times. Duration, not clip length, sets the end.
    source->loop = true;
    source->Play();
    manager.RemoveSFXSourceFixedLength(source, duration);
}

void SoundManager::RemoveSFXSource(AudioSource* sfxSource) {
    RemoveSFXSource(sfxSource, 0.0f);
}

void SoundManager::RemoveSFXSource(AudioSource* sfxSource, float delay) {
    // The clip's nominal length, read now: a changed pitch does not move the release.
    const float length = sfxSource->clip ? sfxSource->clip->length : 0.0f;
    RemoveSFXSourceFixedLength(sfxSource, length + delay);
}

void SoundManager::RemoveSFXSourceFixedLength(AudioSource* sfxSource, float length) {
    // The task holds a Ref, not a bare pointer, because the source may be destroyed before the
    // time is up; Release then gets null and returns.
    StartTask(length, [this, source = Ref<AudioSource>(sfxSource)] { Release(source); });
}

void SoundManager::Release(const Ref<AudioSource>& sfxSource) {
    AudioSource* source = sfxSource.Get();
    if (!source) return;
    // Off the list before it is destroyed, since the volume and mute methods walk sfxSources and
    // use every pointer in it.
    sfxSources.erase(std::remove(sfxSources.begin(), sfxSources.end(), source), sfxSources.end());
    GetEngine().Destroy(source);
}

void SoundManager::DisableMusicImmediate() {
    GetInstance().bgmSource->SetVolume(0.0f);
    isMusicMuted = true;
}

void SoundManager::EnableMusicImmediate() {
    GetInstance().bgmSource->SetVolume(MaxVolume_BGM);
    isMusicMuted = false;
}

// Silences effects already playing; the flag makes GetSFXVolume return 0 for those started later.
void SoundManager::DisableSoundImmediate() {
    SoundManager& manager = GetInstance();
    for (AudioSource* source : manager.sfxSources) source->SetVolume(0.0f);
    isSFXMuted = true;
}

void SoundManager::EnableSoundImmediate() {
    // The flag has to drop before the loop: GetSFXVolume reads it and would otherwise set every
    // source to 0 again.
    isSFXMuted = false;
    SoundManager& manager = GetInstance();
    for (AudioSource* source : manager.sfxSources) source->SetVolume(GetSFXVolume());
}

// Static values carry over from one test to the next. Only these are reset; an existing manager
// and its sources are left as they are.
void SoundManager::ResetForTests() {
    CurrentVolumeNormalized_BGM = 1.0f;
    CurrentVolumeNormalized_SFX = 1.0f;
    isSFXMuted = false;
    isBGMusicPlaying = false;
    isMusicMuted = false;
}

}  // namespace kickvale
