/*
 * Plays music and effects through the static sound manager on a headless audio device, then
 * compares the manager's source list, the components on its object and the device's voices. Game
 * time advances in 10 ms frames and starts at zero for each test, so release times can be checked
 * to within two frames. The manager is shared static state, so it is reset before and after each
 * test. An effect gets a source of its own that must disappear from the list, the object and the
 * device when its wait ends, while the music keeps one source throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

using SM = SoundManager;

// Neither scene contains a sound manager, so one that is found must have been made by the code
// under test.
constexpr const char* kCameraScene = R"({"format": 1, "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})";

class SoundManagerTest : public ::testing::Test {
protected:
    // The reset comes before the engine loads a screen, so no manager left by an earlier test is
    // carried into this one.
    void SetUp() override {
        SM::ResetForTests();
        t.WriteScene("SoundA", kCameraScene);
        t.WriteScene("SoundB", kCameraScene);
        ASSERT_TRUE(t.engine().LoadScreenNow("SoundA"));
    }
    void TearDown() override { SM::ResetForTests(); }

    // Frames of 10 ms until game time reaches seconds.
    void RunUntil(double seconds) {
        while (t.engine().Time() < seconds - 1e-6) t.engine().Frame(0.01f);
    }
    // Looks under both roots, so a second manager made in the screen's own tree would be counted
    // as well.
    int ObjectsNamedSoundManager() {
        int count = 0;
        for (SceneObject* root : {&t.engine().SceneRoot(), &t.engine().PersistentRoot()}) {
            for (const auto& child : root->Children()) count += child->name == "SoundManager";
        }
        return count;
    }
    // Voices are keyed by the source's instance id. Null means the device is not playing that
    // source, whatever the manager believes.
    const HeadlessAudio::Voice* Voice(const AudioSource* source) {
        const auto& playing = t.backend().HeadlessAudioDevice().Playing();
        auto it = playing.find(source->InstanceId());
        return it == playing.end() ? nullptr : &it->second;
    }
    // Returns -1 when there is no voice, so a stopped sound cannot pass for a muted one at 0.
    float DeviceVolume(const AudioSource* source) {
        const HeadlessAudio::Voice* voice = Voice(source);
        return voice ? voice->volume : -1.0f;
    }
    std::vector<AudioSource*>& Effects() { return SM::GetInstance().sfxSources; }
    AudioSource* Music() { return SM::GetInstance().bgmSource; }
    // Sources on the manager's object other than the music: the effects still alive.
    int EffectComponents() {
        // Counts components instead of reading the list, which exposes a source dropped from the
        // list but left on the object. One is taken off for the music.
        int count = 0;
        for (const auto& c : SM::GetInstance().Object().Components()) {
            count += dynamic_cast<AudioSource*>(c.get()) != nullptr;
        }
        return count - 1;
    }
    std::vector<std::string> LogSince(std::size_t first) const {
        std::vector<std::string> lines;
        for (std::size_t i = first; i < Log::LineCount(); ++i) lines.push_back(*Log::LineAt(i));
        return lines;
    }

    testing::TestEngine t;
    // The tests judge clips by name and nominal length, so these carry no samples.
    const AudioClip menu_{"menu", 30.0f, 44100, {}, {}};
    const AudioClip crowd_{"crowd", 20.0f, 44100, {}, {}};
    const AudioClip kick_{"kick", 1.0f, 44100, {}, {}};
    const AudioClip cheer_{"cheer", 4.0f, 44100, {}, {}};
};

TEST_F(SoundManagerTest, OneManagerOutlivesScreenLoadsAndKeepsItsSounds) {
    EXPECT_EQ(ObjectsNamedSoundManager(), 0) << "made on first use only";
    // Serves here as a first use with no audible effect; it is enough to create the manager.
    SM::StopBGM();
    ASSERT_EQ(ObjectsNamedSoundManager(), 1);
    SoundManager* first = &SM::GetInstance();
    EXPECT_EQ(first->Object().Parent(), &t.engine().PersistentRoot());
    EXPECT_TRUE(Music()->loop);

    SM::PlayBGM(&menu_);
    SM::PlaySFX(&kick_, false);
    AudioSource* kick = Effects().at(0);
    // Both ways of changing screen are tried: this one takes effect during the next frame,
    // LoadScreenNow at once.
    t.engine().LoadScreen("SoundB");
    t.engine().Frame(0.01f);
    ASSERT_EQ(t.engine().ActiveScreen(), "SoundB");
    ASSERT_TRUE(t.engine().LoadScreenNow("SoundA"));

    EXPECT_EQ(&SM::GetInstance(), first);
    EXPECT_EQ(ObjectsNamedSoundManager(), 1);
    ASSERT_NE(Voice(Music()), nullptr) << "a screen load must not stop the music";
    EXPECT_EQ(Voice(Music())->clip, "menu");
    EXPECT_NE(Voice(kick), nullptr) << "an effect plays on across screens";
    // The kick started at time 0 and lasts 1 s. Its release must still happen although the screen
    // that started it is gone.
    RunUntil(1.05);
    EXPECT_TRUE(Effects().empty()) << "and is released on the next screen";
    EXPECT_EQ(EffectComponents(), 0);
}

TEST_F(SoundManagerTest, DestroyedManagerIsMadeAgainAndCanPlayMusic) {
    SM::PlayBGM(&menu_);
    t.engine().Destroy(&SM::GetInstance().Object());
    // Destruction is carried out by the frame, so the object is counted only afterwards. The next
    // PlayBGM must notice that the old manager is gone.
    t.engine().Frame(0.01f);
    EXPECT_EQ(ObjectsNamedSoundManager(), 0);
    SM::PlayBGM(&crowd_);
    EXPECT_EQ(ObjectsNamedSoundManager(), 1);
    ASSERT_NE(Voice(Music()), nullptr);
    // This also shows that the raised playing flag did not carry over, since PlayBGM would then
    // have ignored the crowd clip.
    EXPECT_EQ(Voice(Music())->clip, "crowd");
}

TEST_F(SoundManagerTest, MusicChangesOnlyAfterStopBGM) {
    SM::PlayBGM(&menu_);
    SM::PlayBGM(&crowd_);
    EXPECT_EQ(Voice(Music())->clip, "menu") << "a second PlayBGM is ignored";
    // The device's start history shows that the crowd clip was not started even briefly.
    EXPECT_EQ(t.backend().HeadlessAudioDevice().Started(), std::vector<std::string>{"menu"});

    // The flag says playing but the source is not: StopBGM leaves the flag raised, so the
    // next PlayBGM is still ignored.
    Music()->Stop();
    SM::StopBGM();
    EXPECT_TRUE(SM::IsBGMusicPlaying());
    SM::PlayBGM(&crowd_);
    EXPECT_EQ(Voice(Music()), nullptr);

    // Source and flag agree again after this, so the following StopBGM stops the voice and lowers
    // the flag.
    Music()->Play();
    SM::StopBGM();
    EXPECT_FALSE(SM::IsBGMusicPlaying());
    EXPECT_EQ(Voice(Music()), nullptr);
    SM::PlayBGM(nullptr);
    EXPECT_FALSE(SM::IsBGMusicPlaying()) << "no clip must not lock the music out";
    SM::PlayBGM(&crowd_);
    ASSERT_NE(Voice(Music()), nullptr);
    EXPECT_EQ(Voice(Music())->clip, "crowd");
}

TEST_F(SoundManagerTest, MusicMuteAndVolumes) {
    std::size_t first = Log::LineCount();
    SM::SetBGMVolume(0.65f);
    EXPECT_EQ(LogSince(first),
              (std::vector<std::string>{"BGM Volume: 0.65", "BGM Volume is now: 0.65"}));
    SM::PlayBGM(&menu_);
    EXPECT_FLOAT_EQ(DeviceVolume(Music()), 0.65f) << "music starts at the source's volume";

    SM::DisableMusicImmediate();
    EXPECT_TRUE(SM::IsMusicMuted());
    EXPECT_EQ(DeviceVolume(Music()), 0.0f) << "muted music plays on silently";
    EXPECT_TRUE(SM::IsBGMusicPlaying());

    first = Log::LineCount();
    // While muted, the volume is logged and applied as 0, but 0.25 is remembered and comes back
    // through AdjustSoundImmediate below.
    SM::SetBGMVolume(0.25f);
    EXPECT_EQ(DeviceVolume(Music()), 0.0f);
    EXPECT_EQ(LogSince(first), (std::vector<std::string>{"BGM Volume: 0", "BGM Volume is now: 0"}));

    SM::EnableMusicImmediate();
    EXPECT_FALSE(SM::IsMusicMuted());
    EXPECT_EQ(DeviceVolume(Music()), 1.0f) << "unmuting applies full volume, not the screen's";
    SM::AdjustSoundImmediate();
    EXPECT_FLOAT_EQ(DeviceVolume(Music()), 0.25f);

    // A new screen's music while muted starts silent.
    SM::DisableMusicImmediate();
    SM::StopBGM();
    SM::SetBGMVolume(0.65f);
    SM::PlayBGM(&crowd_);
    EXPECT_EQ(DeviceVolume(Music()), 0.0f);

    // Sets music and effects together and replaces the 0.65 given while muted. Enabling alone
    // would leave the music at full volume, so the adjust call is needed to reach 0.5.
    SM::SetGlobalVolume(0.5f);
    SM::EnableMusicImmediate();
    SM::AdjustSoundImmediate();
    EXPECT_FLOAT_EQ(DeviceVolume(Music()), 0.5f);
    EXPECT_FLOAT_EQ(SM::GetSFXVolume(), 0.5f);
}

TEST_F(SoundManagerTest, EffectsMuteAndVoiceOvers) {
    SM::PlayBGM(&menu_);
    SM::SetSFXVolume(0.5f);
    struct Case {
        const char* name;
        std::function<void(const AudioClip*)> play;
        float unmuted, muted;
    };
    // With the effects volume at 0.5, the fixed-duration case gives 0.5 * 0.5 = 0.25. The
    // voice-over is the one case whose volume survives the mute.
    const std::vector<Case> cases = {
        {"PlaySFX", [](const AudioClip* c) { SM::PlaySFX(c, false); }, 0.5f, 0.0f},
        {"PlaySFXRandomized", [](const AudioClip* c) { SM::PlaySFXRandomized(c); }, 0.5f, 0.0f},
        {"voice-over", [](const AudioClip* c) { SM::PlaySFX(c, true); }, 0.5f, 0.5f},
        {"PlayDelayedSFX", [](const AudioClip* c) { SM::PlayDelayedSFX(c, 1.0f, false); }, 0.5f,
         0.0f},
        {"PlaySFXFixedDuration", [](const AudioClip* c) { SM::PlaySFXFixedDuration(c, 2, 0.5f); },
         0.25f, 0.0f},
    };
    // No frame runs in these loops, so nothing is released and back() is the effect just started.
    for (const bool muted : {false, true}) {
        if (muted) SM::DisableSoundImmediate();
        for (const Case& c : cases) {
            c.play(&kick_);
            EXPECT_FLOAT_EQ(DeviceVolume(Effects().back()), muted ? c.muted : c.unmuted)
                << c.name << (muted ? " muted" : "");
        }
    }
    EXPECT_TRUE(SM::IsSFXMuted());
    // The getter reports 0 during the mute, yet the 0.5 is kept and returns to the playing cheer
    // on unmute.
    EXPECT_EQ(SM::GetSFXVolume(), 0.0f);
    EXPECT_FLOAT_EQ(DeviceVolume(Music()), 1.0f) << "the effects mute leaves the music alone";

    // A long effect muted and unmuted while it plays.
    SM::EnableSoundImmediate();
    SM::PlaySFX(&cheer_, false);
    AudioSource* cheer = Effects().back();
    RunUntil(1.5);
    SM::DisableSoundImmediate();
    EXPECT_EQ(DeviceVolume(cheer), 0.0f);
    // The longest of the earlier effects wait 2 s, the delayed one as 1 + 1 and the fixed one as
    // 2. At 2.5 s only the 4 s cheer is left.
    RunUntil(2.5);
    SM::EnableSoundImmediate();
    EXPECT_FLOAT_EQ(DeviceVolume(cheer), 0.5f);
    SM::SetSFXVolume(0.8f);
    EXPECT_FLOAT_EQ(DeviceVolume(cheer), 0.8f);
    EXPECT_EQ(Effects().size(), 1u) << "the others were released meanwhile";
}

// Each effect's source lives exactly its wait: nominal clip length, plus the delay, or fixed.
TEST_F(SoundManagerTest, EffectSourcesAreReleasedWhenTheirWaitEnds) {
    struct Case {
        const char* name;
        std::function<void(const AudioClip*)> play;
        bool hasClip;
        double release;  // seconds after the call
        bool loops;
        float delay = 0.0f;  // before the sound starts
    };
    // The expected waits follow from the 1 s kick: 1 s when played plainly, 2 + 1 = 3 s when
    // delayed by 2. Without a clip the length counts as 0, leaving just the delay.
    const std::vector<Case> cases = {
        {"PlaySFX", [](const AudioClip* c) { SM::PlaySFX(c, false); }, true, 1.0, false},
        {"voice-over", [](const AudioClip* c) { SM::PlaySFX(c, true); }, true, 1.0, false},
        {"PlaySFXRandomized", [](const AudioClip* c) { SM::PlaySFXRandomized(c); }, true, 1.0,
         false},
        {"PlayDelayedSFX", [](const AudioClip* c) { SM::PlayDelayedSFX(c, 2.0f, false); }, true,
         3.0, false, 2.0f},
        {"PlaySFXFixedDuration", [](const AudioClip* c) { SM::PlaySFXFixedDuration(c, 3, 0.5f); },
         true, 3.0, true},
        {"PlaySFX, no clip", [](const AudioClip* c) { SM::PlaySFX(c, false); }, false, 0.0, false},
        {"PlaySFXRandomized, no clip", [](const AudioClip* c) { SM::PlaySFXRandomized(c); }, false,
         0.0, false},
        {"PlayDelayedSFX, no clip", [](const AudioClip* c) { SM::PlayDelayedSFX(c, 2.0f, false); },
         false, 2.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double start = t.engine().Time();
        c.play(c.hasClip ? &kick_ : nullptr);
        ASSERT_EQ(Effects().size(), 1u);
        AudioSource* source = Effects().front();
        // Kept by value because the source is destroyed before the last check and must not be
        // touched then.
        const std::uint64_t voice = source->InstanceId();
        if (c.hasClip) {
            ASSERT_NE(Voice(source), nullptr);
            EXPECT_EQ(Voice(source)->loop, c.loops);
            EXPECT_EQ(Voice(source)->delay, c.delay);
        }
        // A wait of zero has no moment before the release to look at.
        if (c.release > 0.0) {
            // Two frames before and two after the due time bracket the release without depending
            // on the exact frame.
            RunUntil(start + c.release - 0.02);
            EXPECT_EQ(Effects().size(), 1u) << "released early";
            EXPECT_EQ(EffectComponents(), 1);
        }
        RunUntil(start + c.release + 0.02);
        EXPECT_TRUE(Effects().empty()) << "not released";
        EXPECT_EQ(EffectComponents(), 0);
        // Removing the source must silence the device too, or the looping effect would sound on
        // without an owner.
        EXPECT_EQ(t.backend().HeadlessAudioDevice().Playing().count(voice), 0u) << "still sounding";
    }
}

TEST_F(SoundManagerTest, RandomizedPitchDoesNotMoveTheRelease) {
    Random::Seed(7);
    for (int i = 0; i < 20; ++i) SM::PlaySFXRandomized(&kick_);
    float lowest = 2.0f;
    float highest = 0.0f;
    for (AudioSource* source : Effects()) {
        EXPECT_GE(source->Pitch(), 0.85f);
        EXPECT_LE(source->Pitch(), 1.2f);
        EXPECT_EQ(Voice(source)->pitch, source->Pitch());
        lowest = std::min(lowest, source->Pitch());
        highest = std::max(highest, source->Pitch());
    }
    // Both a slowed and a speeded effect are needed, or the release checks below would prove
    // nothing about pitch.
    ASSERT_LT(lowest, 1.0f);
    ASSERT_GT(highest, 1.0f);
    // At pitch 1.2 the 1 s clip is over after about 0.83 s and at 0.85 it would need about 1.18 s,
    // yet both are held to 1 s.
    RunUntil(0.98);
    EXPECT_EQ(Effects().size(), 20u) << "a fast one is released at the nominal length too";
    RunUntil(1.02);
    EXPECT_TRUE(Effects().empty()) << "a slow one is cut off at the nominal length";
}

TEST_F(SoundManagerTest, TenEffectsInOneFrameEachEndOnItsOwn) {
    std::vector<AudioClip> clips;
    // The vector is filled before any address is taken, since growing it later would leave the
    // sources with dangling clip pointers. The lengths run from 0.1 s for fx1 to 1 s for fx10.
    for (int i = 1; i <= 10; ++i) clips.push_back({"fx" + std::to_string(i), 0.1f * i, 44100, {}, {}});
    // Newest first, so the list's order is not the order of release.
    for (int i = 9; i >= 0; --i) SM::PlaySFX(&clips[i], false);
    ASSERT_EQ(Effects().size(), 10u);
    EXPECT_EQ(EffectComponents(), 10);
    for (int ended = 1; ended <= 10; ++ended) {
        RunUntil(0.1 * ended + 0.02);
        ASSERT_EQ(Effects().size(), static_cast<std::size_t>(10 - ended)) << ended << " ended";
        EXPECT_EQ(EffectComponents(), 10 - ended);
        // The shortest effects sit at the end of the list. After three have ended, the seven left
        // must read fx10 down to fx4.
        for (std::size_t k = 0; k < Effects().size(); ++k) {
            EXPECT_EQ(Effects()[k]->clip, &clips[9 - k]) << "kept in order of creation";
        }
    }
}

}  // namespace
}  // namespace kickvale
