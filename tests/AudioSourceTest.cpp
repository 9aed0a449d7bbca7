/*
 * Checks when an AudioSource counts as playing in game time and what it passes on to the headless
 * audio device. The fixture registers two clips, creates sources on fresh objects and advances the
 * engine in 10 ms frames. Tests then compare two views: IsPlaying on the component, and the
 * device's voice, which is keyed by the source's instance id.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clip lasts 2 seconds, the figure behind the timings below. The pointer is kept while
        // a second clip is added, so adding clips must not move earlier ones.
        kick_ = t.engine().Clips().Add({"kick", 2.0f, 44100, {}, {}});
        t.engine().Clips().Add({"crowd", 10.0f, 44100, {}, {}});
    }

    // Nothing sounds until a test calls Play or PlayDelayed. A null clip is allowed and is used
    // for the case without one.
    AudioSource* Source(const AudioClip* clip) {
        auto* source = t.engine().CreateObject("Speaker")->AddComponent<AudioSource>();
        source->clip = clip;
        return source;
    }
    // Frames of 10 ms until game time reaches `seconds`.
    void RunUntil(double seconds) {
        while (t.engine().Time() < seconds - 1e-6) t.engine().Frame(0.01f);
    }
    // Null means the device holds no voice for this source. Tests look it up again after each
    // change rather than keep the pointer, since a stopped voice leaves the map.
    const HeadlessAudio::Voice* Voice(const AudioSource* source) {
        const auto& playing = t.backend().HeadlessAudioDevice().Playing();
        auto it = playing.find(source->InstanceId());
        return it == playing.end() ? nullptr : &it->second;
    }

    testing::TestEngine t;
    const AudioClip* kick_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverPitchAfterAnyDelay) {
    struct Case {
        const char* name;
        float pitch;
        float delay;
        bool loop;
        bool hasClip;
        std::vector<std::pair<double, bool>> checks;  // seconds after the call, IsPlaying
    };
    // Playing should last for the delay plus the clip length divided by the pitch. At pitch 0.85
    // that is 2 / 0.85, about 2.35 s, and with delay 1 and pitch 0.5 it is 1 + 4 = 5 s. Checks lie
    // about 50 ms to either side of the end, several frames away, so rounding to a frame cannot
    // flip them.
    const std::vector<Case> cases = {
        {"plain", 1.0f, 0.0f, false, true, {{0.0, true}, {1.95, true}, {2.05, false}}},
        {"pitch 2 halves it", 2.0f, 0.0f, false, true, {{0.95, true}, {1.05, false}}},
        {"pitch 0.85 stretches it", 0.85f, 0.0f, false, true, {{2.3, true}, {2.4, false}}},
        {"delay counts as playing",
         1.0f,
         1.5f,
         false,
         true,
         {{0.5, true}, {3.45, true}, {3.55, false}}},
        {"delay and pitch", 0.5f, 1.0f, false, true, {{4.95, true}, {5.05, false}}},
        {"looping never ends", 2.0f, 0.0f, true, true, {{60.0, true}}},
        {"no clip plays nothing", 1.0f, 0.0f, false, false, {{0.0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* source = Source(c.hasClip ? kick_ : nullptr);
        source->SetPitch(c.pitch);
        source->loop = c.loop;
        // The engine's clock runs on from case to case, so times are measured from here. Within a
        // case the checks must ascend, because RunUntil cannot go back.
        const double start = t.engine().Time();
        source->PlayDelayed(c.delay);
        for (const auto& [after, playing] : c.checks) {
            RunUntil(start + after);
            EXPECT_EQ(source->IsPlaying(), playing) << after << " s after the call";
        }
        // Also ends the looping source, which would otherwise play on through later cases.
        t.engine().Destroy(&source->Object());
    }
}

TEST_F(AudioSourceTest, PitchChangedMidwayAppliesToTheRestOnly) {
    AudioSource* source = Source(kick_);
    source->Play();
    RunUntil(1.0);  // half the clip played at pitch 1
    // One second of clip remains and takes 0.5 s at pitch 2, so the end falls at 1.5 s. Applying
    // the new pitch to the whole clip would end it at 1.0 s, and ignoring it would end it at 2.0
    // s; the two checks rule out both.
    source->SetPitch(2.0f);
    EXPECT_FLOAT_EQ(Voice(source)->pitch, 2.0f);
    RunUntil(1.45);
    EXPECT_TRUE(source->IsPlaying());
    RunUntil(1.55);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsItAndPlayAgainRestarts) {
    AudioSource* source = Source(kick_);
    source->Play();
    RunUntil(0.5);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Voice(source), nullptr);
    RunUntil(1.0);
    // Restarted at 1.0 s, the clip runs to 3.0 s. Timing left over from the first Play would have
    // ended it at 2.0 s.
    source->Play();
    RunUntil(2.95);
    EXPECT_TRUE(source->IsPlaying()) << "timed from the second Play";
    source->Stop();
    source->Stop();  // harmless twice
}

TEST_F(AudioSourceTest, DeviceHearsPlayVolumePitchAndStop) {
    HeadlessAudio& device = t.backend().HeadlessAudioDevice();
    AudioSource* source = Source(kick_);
    source->SetVolume(0.3f);  // before Play: kept for it
    source->SetPitch(1.2f);
    EXPECT_TRUE(device.Playing().empty());

    source->loop = true;
    source->PlayDelayed(0.25f);
    // The voice exists as soon as PlayDelayed returns, with the wait handed over as its delay.
    ASSERT_NE(Voice(source), nullptr) << "voice is the source's instance id";
    EXPECT_EQ(Voice(source)->clip, "kick");
    EXPECT_FLOAT_EQ(Voice(source)->volume, 0.3f);
    EXPECT_FLOAT_EQ(Voice(source)->pitch, 1.2f);
    EXPECT_TRUE(Voice(source)->loop);
    EXPECT_FLOAT_EQ(Voice(source)->delay, 0.25f);

    source->SetVolume(0.0f);
    source->SetPitch(0.9f);
    // Volume 0 mutes the voice but must not remove it.
    EXPECT_FLOAT_EQ(Voice(source)->volume, 0.0f);
    EXPECT_FLOAT_EQ(Voice(source)->pitch, 0.9f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);

    AudioSource* other = Source(t.engine().Clips().Find("crowd"));
    other->Play();
    // Started is a history in order of starting, so changing volume or pitch must not add an
    // entry.
    EXPECT_EQ(device.Started(), (std::vector<std::string>{"kick", "crowd"}));

    // Destroying a playing source silences its voice, and only its own.
    t.engine().Destroy(&source->Object());
    // The device is asked only after a frame, so this does not promise that the voice is gone the
    // moment Destroy returns.
    t.engine().Frame(0.01f);
    EXPECT_EQ(device.Playing().count(other->InstanceId()), 1u);
    EXPECT_EQ(device.Playing().size(), 1u);
}

TEST_F(AudioSourceTest, SceneSourcesPlayOnAwakeAndCopiesStartSilent) {
    t.WriteScene("Menu", R"({"format": 1, "objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "crowd",
            "volume": 0.65, "loop": true, "playOnAwake": true}]},
        {"name": "Click", "components": [{"type": "AudioSource", "clip": "kick"}]},
        {"name": "Off", "active": false, "components": [
            {"type": "AudioSource", "clip": "kick", "playOnAwake": true}]}
    ]})");
    ASSERT_TRUE(t.engine().LoadScreenNow("Menu"));
    auto* music = t.engine().Find("Music")->GetComponent<AudioSource>();
    ASSERT_NE(Voice(music), nullptr);
    EXPECT_FLOAT_EQ(Voice(music)->volume, 0.65f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(t.engine().Find("Click")->GetComponent<AudioSource>()->IsPlaying());
    // Only Music has both an active object and playOnAwake; Click lacks the flag.
    EXPECT_EQ(t.backend().HeadlessAudioDevice().Playing().size(), 1u)
        << "an inactive object does not play";

    // A hidden source refuses to play, with a log line, rather than sounding unseen.
    auto* hidden = t.engine().Find("Off")->GetComponent<AudioSource>();
    hidden->Play();
    EXPECT_FALSE(hidden->IsPlaying());

    // A copy of a playing source is silent; one that plays on awake gets a voice of its own.
    auto* click = t.engine().Find("Click")->GetComponent<AudioSource>();
    click->Play();
    auto* clickCopy = t.engine().Instantiate(click->Object())->GetComponent<AudioSource>();
    EXPECT_FALSE(clickCopy->IsPlaying());
    EXPECT_EQ(Voice(clickCopy), nullptr);
    auto* musicCopy = t.engine().Instantiate(music->Object())->GetComponent<AudioSource>();
    ASSERT_NE(Voice(musicCopy), nullptr);
    EXPECT_FLOAT_EQ(Voice(musicCopy)->volume, 0.65f);
    // The three are Music, Click and the copy of Music; the copy of Click adds none.
    EXPECT_EQ(t.backend().HeadlessAudioDevice().Playing().size(), 3u);

    // A screen load ends every voice of the old screen.
    t.WriteScene("Empty", R"({"format": 1, "objects": []})");
    ASSERT_TRUE(t.engine().LoadScreenNow("Empty"));
    EXPECT_TRUE(t.backend().HeadlessAudioDevice().Playing().empty());
}

}  // namespace
}  // namespace kickvale
