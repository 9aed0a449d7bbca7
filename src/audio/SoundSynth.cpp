/*
 * Builds the game's sounds by layering synthesised parts onto SynthTrack buffers. A table pairs
 * clip names and lengths with maker functions; one list runs the makers at once, the other stores
 * them to be run when samples are wanted. The makers here add voices, claps, thumps and noise
 * through shared synth helpers, except the whistle, which computes its tone sample by sample.
 * Secondary layers get tracks of their own, so they can be filtered or scaled apart from the main
 * track, whose Finish call yields the clip.
 */
#include "audio/SoundSynth.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "audio/CrowdSynth.h"
#include "audio/MusicSynth.h"
#include "audio/SynthFilter.h"
#include "audio/SynthNoise.h"
#include "audio/SynthOscillator.h"
#include "audio/SynthPercussion.h"
#include "audio/SynthRate.h"
#include "audio/SynthTrack.h"
#include "audio/SynthVoice.h"

namespace kickvale {
namespace {

using Mode = SynthFilter::Mode;
using Key = SynthCurve::Key;

// Times are in seconds from the start of the chant. Keep length above 0.12 s: Chant puts level
// keys 0.06 s inside both ends, and in a shorter syllable they would change places.
struct Syllable {
    float start = 0.0f;
    float length = 0.0f;
    float midi = 55.0f;
};

// A terrace chant: the crowd's pitch steps from syllable to syllable and the level dips between.
CrowdSynth::Chorus Chant(const std::vector<Syllable>& syllables, std::uint32_t seed) {
    // Two keys at the same pitch hold each syllable level, and the curve slides only in the gap:
    // from note 55 at 0.8 s to note 57 at 0.85 s in the first chant below.
    std::vector<Key> pitch;
    std::vector<Key> level{{0.0f, 0.0f}};
    for (const Syllable& s : syllables) {
        const float hz = SynthVoice::MidiToHz(s.midi);
        pitch.push_back({s.start, hz});
        pitch.push_back({s.start + s.length, hz});
        level.push_back({s.start, 0.05f});
        level.push_back({s.start + 0.06f, 1.0f});
        level.push_back({s.start + s.length - 0.06f, 0.8f});
        level.push_back({s.start + s.length, 0.05f});
    }
    // Fades the last 0.05 to silence, so a chant whose last syllable ends at 1.9 s has its final
    // key at 2.0 s. With no syllables, back() is still the opening zero key.
    level.push_back({level.back().time + 0.1f, 0.0f});
    CrowdSynth::Chorus chorus;
    chorus.voices = 24;
    chorus.pitchHz = SynthCurve(std::move(pitch));
    chorus.level = SynthCurve(std::move(level));
    chorus.spreadSemitones = 0.6f;
    chorus.wobbleCents = 25.0f;
    chorus.formantHz = {500.0f, 900.0f, 2400.0f};  // "oh"
    chorus.formantGain = {1.0f, 0.55f, 0.12f};
    chorus.breath = 0.25f;
    chorus.distanceHz = 1300.0f;
    chorus.seed = seed;
    return chorus;
}

// Hands clapping in time, far across the stadium.
void ClapRun(SynthTrack& track, float start, int claps, float spacing, std::uint32_t seed) {
    // Claps fall at start + i * spacing, so five from 8.6 s at 0.3 s apart end with one at 9.8 s.
    // The seed moves on by one per clap.
    for (int i = 0; i < claps; ++i) {
        CrowdSynth::Clap(track, start + static_cast<float>(i) * spacing, 36, 0.04f, 3.0f,
                         seed + static_cast<std::uint32_t>(i));
    }
}

// Holds what must be known about a clip before it is synthesised. The name has to match the one
// the maker passes to Finish, or the two clip lists would disagree.
struct Recipe {
    const char* name;
    float seconds;  // as the maker's track is long; a test holds the two together
    AudioClip (*make)();
};

// The row order is the order of the clips in both lists.
constexpr Recipe kRecipes[] = {
    {"MenuMusic", 16.0f, &MusicSynth::MakeMenuMusic},
    {"CrowdAmbience", 10.0f, &SoundSynth::MakeCrowdAmbience},
    {"IdleMusic", 12.0f, &MusicSynth::MakeIdleMusic},
    {"WinnerMusic", 6.0f, &MusicSynth::MakeWinnerMusic},
    {"GoalCheer", 3.0f, &SoundSynth::MakeGoalCheer},
    {"Intercept", 1.0f, &SoundSynth::MakeIntercept},
    {"Kick", 0.15f, &SoundSynth::MakeKick},
    {"Bounce", 0.1f, &SoundSynth::MakeBounce},
    {"ButtonClick", 0.05f, &SoundSynth::MakeButtonClick},
    {"Whistle", 0.8f, &SoundSynth::MakeWhistle},
};

}  // namespace

// Synthesises everything before returning, so the caller waits for the whole set.
std::vector<AudioClip> SoundSynth::MakeGameClips() {
    std::vector<AudioClip> clips;
    for (const Recipe& recipe : kRecipes) clips.push_back(recipe.make());
    return clips;
}

std::vector<AudioClip> SoundSynth::GameClipsToMake() {
    std::vector<AudioClip> clips;
    for (const Recipe& recipe : kRecipes) {
        AudioClip clip;
        clip.name = recipe.name;
        clip.sampleRate = kSynthSampleRate;
        clip.length = SynthTrack::ClipSeconds(recipe.seconds);
        // Captures just the function pointer, so the closure doesn't depend on the loop variable.
        // Each call runs the maker afresh and keeps its samples, dropping the name and length
        // already set above.
        clip.make = [make = recipe.make] { return make().samples; };
        clips.push_back(std::move(clip));
    }
    return clips;
}

// The continuous bed and the separate events are joined into a loop by different means, each on
// its own track, and mixed only after both joins are done. The bed's curves run to 10.6 s to cover
// its overhang, and the roar ends on its starting level of 0.45.
AudioClip SoundSynth::MakeCrowdAmbience() {
    constexpr float kSeconds = 10.0f;
    constexpr float kCrossfade = 0.6f;
    constexpr float kEnd = kSeconds + kCrossfade;

    // The bed: the stand's roar and thousands talking, swelling and settling.
    SynthTrack bed(kSeconds, kCrossfade);
    CrowdSynth::Roar(
        bed, 0.0f,
        SynthCurve{{0.0f, 0.45f}, {2.5f, 0.56f}, {5.0f, 0.42f}, {7.5f, 0.6f}, {kEnd, 0.45f}},
        650.0f, 301u);
    CrowdSynth::Chorus murmur;
    murmur.voices = 16;
    murmur.pitchHz = SynthCurve{{0.0f, 150.0f}};
    murmur.level = SynthCurve{{0.0f, 0.5f}, {3.0f, 0.62f}, {6.0f, 0.48f}, {kEnd, 0.55f}};
    murmur.spreadSemitones = 7.0f;
    murmur.wobbleCents = 180.0f;
    murmur.syllableRate = 3.5f;
    murmur.formantHz = {520.0f, 1500.0f, 2500.0f};
    murmur.formantGain = {1.0f, 0.5f, 0.2f};
    murmur.breath = 0.5f;
    murmur.distanceHz = 2800.0f;
    murmur.seed = 302u;
    CrowdSynth::Sing(bed, 0.0f, murmur);
    bed.Filter(SynthFilter(Mode::LowPass, 3500.0f));  // a stand heard from the pitch, not up close
    // Comes after the low-pass, because a filter starts from zero state and would disturb the
    // finished join at the start of the loop.
    bed.CrossfadeOverhang();

    // Now and then a chant or a round of clapping from the far end.
    SynthTrack events(kSeconds, 2.0f);
    // The events take turns: this chant lasts from 1.4 to 3.4 s, claps start at 3.7 s, the second
    // chant lasts from 6.3 to 8.4 s and the last claps start at 8.6 s.
    CrowdSynth::Sing(
        events, 1.4f,
        Chant(
            {{0.0f, 0.5f, 55.0f}, {0.55f, 0.25f, 55.0f}, {0.85f, 0.3f, 57.0f}, {1.2f, 0.7f, 52.0f}},
            303u));
    CrowdSynth::Sing(
        events, 6.3f,
        Chant(
            {{0.0f, 0.35f, 52.0f}, {0.4f, 0.35f, 55.0f}, {0.8f, 0.35f, 57.0f}, {1.2f, 0.8f, 55.0f}},
            304u));
    SynthTrack claps(kSeconds, 2.0f);
    ClapRun(claps, 3.7f, 3, 0.42f, 305u);
    ClapRun(claps, 8.6f, 5, 0.3f, 306u);
    // The claps have their own track so that this low-pass dulls them without touching the chants;
    // it must run before they are mixed in.
    claps.Filter(SynthFilter(Mode::LowPass, 2200.0f));
    events.Mix(claps, 1.2f);
    // Folded once the claps are in, so whatever the clap at 9.8 s leaves beyond the 10 s mark is
    // handled too.
    events.FoldOverhang();

    bed.Mix(events, 0.8f);
    return bed.Finish("CrowdAmbience", 0.7f, false);
}

// Sung voices carry the cheer, with a noisier roar and ten scattered claps at half gain beneath.
// Both level curves reach zero at 3 s, the end of the track.
AudioClip SoundSynth::MakeGoalCheer() {
    constexpr float kSeconds = 3.0f;
    SynthTrack track(kSeconds, 0.0f);
    CrowdSynth::Chorus roar;
    roar.voices = 28;
    roar.pitchHz = SynthCurve{{0.0f, 230.0f}, {0.5f, 300.0f}, {1.5f, 285.0f}, {kSeconds, 215.0f}};
    roar.level =
        SynthCurve{{0.0f, 0.0f}, {0.35f, 1.0f}, {1.2f, 0.9f}, {2.0f, 0.45f}, {kSeconds, 0.0f}};
    roar.spreadSemitones = 4.0f;
    roar.wobbleCents = 45.0f;
    roar.formantHz = {800.0f, 1250.0f, 2600.0f};  // "ah"
    roar.formantGain = {1.0f, 0.7f, 0.3f};
    roar.breath = 0.35f;
    roar.seed = 401u;
    CrowdSynth::Sing(track, 0.0f, roar);

    SynthTrack stand(kSeconds, 0.0f);
    CrowdSynth::Roar(stand, 0.0f,
                     SynthCurve{{0.0f, 0.0f}, {0.3f, 0.8f}, {1.2f, 0.7f}, {kSeconds, 0.0f}}, 900.0f,
                     402u);
    SynthNoise scatter(403u);
    for (int i = 0; i < 10; ++i) {
        CrowdSynth::Clap(stand, scatter.Range(0.4f, 2.4f), 8, 0.06f, 0.5f, scatter.NextBits());
    }
    track.Mix(stand, 0.5f);
    return track.Finish("GoalCheer", 0.85f, true);
}

// The crowd enters 0.04 s after the thump and its level reaches zero 0.94 s later, at 0.98 s, just
// inside the one-second track. Changing either time means checking that sum.
AudioClip SoundSynth::MakeIntercept() {
    constexpr float kSeconds = 1.0f;
    SynthTrack track(kSeconds, 0.0f);
    SynthPercussion::Thump(track, 0.0f, 110.0f, 48.0f, 0.02f, 0.06f, 1.0f);
    SynthPercussion::NoiseHit(track, 0.0f, Mode::LowPass, 500.0f, 0.7f, 0.015f, 0.4f, 501u);

    // The crowd's "ooh", sagging in pitch as the chance goes.
    CrowdSynth::Chorus ooh;
    ooh.voices = 22;
    ooh.pitchHz = SynthCurve{{0.0f, 215.0f}, {0.25f, 205.0f}, {0.95f, 150.0f}};
    ooh.level = SynthCurve{{0.0f, 0.0f}, {0.18f, 0.85f}, {0.45f, 0.6f}, {0.94f, 0.0f}};
    ooh.spreadSemitones = 2.5f;
    ooh.wobbleCents = 30.0f;
    ooh.formantHz = {330.0f, 800.0f, 2400.0f};  // "oo"
    ooh.formantGain = {1.0f, 0.45f, 0.1f};
    ooh.breath = 0.25f;
    ooh.distanceHz = 2500.0f;
    ooh.seed = 502u;
    SynthTrack crowd(kSeconds, 0.0f);
    CrowdSynth::Sing(crowd, 0.04f, ooh);
    track.Mix(crowd, 2.0f);
    return track.Finish("Intercept", 0.8f, true);
}

// The main thump drops quickly: after 18 ms its pitch is 58 + 112 * 0.37, about 99 Hz. A shorter,
// quieter thump and a noise burst sharpen the onset.
AudioClip SoundSynth::MakeKick() {
    SynthTrack track(0.15f, 0.0f);
    SynthPercussion::Thump(track, 0.0f, 170.0f, 58.0f, 0.018f, 0.038f, 1.0f);
    SynthPercussion::Thump(track, 0.0f, 320.0f, 180.0f, 0.006f, 0.008f, 0.2f);
    SynthPercussion::NoiseHit(track, 0.0f, Mode::LowPass, 1800.0f, 0.7f, 0.004f, 0.35f, 601u);
    return track.Finish("Kick", 0.85f, true);
}

AudioClip SoundSynth::MakeBounce() {
    SynthTrack track(0.1f, 0.0f);
    SynthPercussion::Thump(track, 0.0f, 130.0f, 75.0f, 0.012f, 0.022f, 1.0f);
    SynthPercussion::NoiseHit(track, 0.0f, Mode::LowPass, 900.0f, 0.7f, 0.003f, 0.2f, 701u);
    return track.Finish("Bounce", 0.55f, true);
}

// Equal start and end pitches make the second thump a steady tone. The longest layer lasts six
// decays of 4 ms, 24 ms in all, well within the 50 ms track.
AudioClip SoundSynth::MakeButtonClick() {
    SynthTrack track(0.05f, 0.0f);
    SynthPercussion::Thump(track, 0.0f, 2300.0f, 1800.0f, 0.003f, 0.004f, 1.0f);
    SynthPercussion::Thump(track, 0.0f, 4400.0f, 4400.0f, 0.001f, 0.002f, 0.4f);
    SynthPercussion::NoiseHit(track, 0.0f, Mode::HighPass, 3000.0f, 0.7f, 0.0015f, 0.4f, 801u);
    return track.Finish("ButtonClick", 0.6f, true);
}

AudioClip SoundSynth::MakeWhistle() {
    constexpr float kSeconds = 0.8f;
    constexpr float kPitch = 2950.0f;
    constexpr float kAttack = 0.025f;
    constexpr float kRelease = 0.08f;
    SynthTrack track(kSeconds, 0.0f);
    SynthNoise noise(901u);
    SynthFilter breath(Mode::BandPass, kPitch, 6.0f);
    SynthFilter hiss(Mode::HighPass, 6000.0f);
    const float dt = 1.0f / static_cast<float>(kSynthSampleRate);
    float tonePhase = 0.0f;
    float trillPhase = 0.0f;
    for (int i = 0; i < track.Length(); ++i) {
        const float t = static_cast<float>(i) * dt;
        float env = 1.0f;
        // Ramps up over 25 ms and down over the last 80 ms, so the level is half at 0.76 s.
        if (t < kAttack) env = t / kAttack;
        if (t > kSeconds - kRelease) env = (kSeconds - t) / kRelease;
        // The pea in the chamber chops the tone: a fast, slightly uneven warble.
        const float trillHz = 38.0f + 3.0f * SynthOscillator::Sine(1.3f * t);
        // One trill value drives both pitch and loudness, in opposite directions: at +1 the pitch
        // is 2.5% up and the tone falls to 0.45, at -1 the pitch is 2.5% down and the tone is at
        // full level.
        const float trill = SynthOscillator::Sine(trillPhase);
        // The pitch climbs from 2655 to 2950 Hz over the first 40 ms.
        const float swoop = t < 0.04f ? 0.9f + 0.1f * (t / 0.04f) : 1.0f;
        const float hz = kPitch * swoop * (1.0f + 0.025f * trill);
        const float tone =
            SynthOscillator::Sine(tonePhase) + 0.15f * SynthOscillator::Sine(2.0f * tonePhase);
        const float chop = 1.0f - 0.55f * (0.5f + 0.5f * trill);
        const float air =
            0.3f * breath.Process(noise.White()) + 0.02f * hiss.Process(noise.White());
        track.Add(i, (tone * chop + air) * env);
        // Phase is accumulated because the pitch keeps changing; pitch times elapsed time would
        // make it jump. A step is at most about 0.07 cycles, so one subtraction is enough to wrap
        // it.
        tonePhase += hz * dt;
        if (tonePhase >= 1.0f) tonePhase -= 1.0f;
        trillPhase += trillHz * dt;
        if (trillPhase >= 1.0f) trillPhase -= 1.0f;
    }
    return track.Finish("Whistle", 0.7f, true);
}

}  // namespace kickvale
