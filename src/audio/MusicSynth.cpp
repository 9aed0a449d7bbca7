/*
 * Turns note tables written in beats into three finished AudioClips. Each Make method creates a
 * SynthTrack, builds its voices from the small settings functions, and adds melody, chords, bass
 * and drums on top of one another before calling Finish. PlayPart converts beats to seconds for
 * tabled parts, while repeating patterns are computed bar by bar in loops. The menu and idle tunes
 * leave room past the loop's end for ringing notes and fold it back with FoldOverhang before
 * finishing. The winner tune instead fits its closing sounds inside a fixed length.
 */
#include "audio/MusicSynth.h"

#include <array>
#include <cstdint>
#include <span>

#include "audio/SynthFilter.h"
#include "audio/SynthPercussion.h"
#include "audio/SynthTrack.h"
#include "audio/SynthVoice.h"

namespace kickvale {
namespace {

using Wave = SynthOscillator::Wave;
using Mode = SynthFilter::Mode;

// Positions and lengths in beats; `midi` 60 = middle C.
struct Note {
    float beat = 0.0f;
    float beats = 1.0f;
    float midi = 60.0f;
    float velocity = 1.0f;
};

// One bar of harmony: the bass part works from root, the pads and stabs from tones.
struct Chord {
    float root = 48.0f;  // bass note
    std::array<float, 3> tones{};
};

// Plays a part with notes held for `legato` of their written length, so repeats re-strike.
void PlayPart(SynthTrack& track, SynthVoice& voice, std::span<const Note> notes, float beatSeconds,
              float transpose, float legato) {
    // In the menu tune the note at beat 1.5, one beat long, starts at 0.75 s, is held for 0.425 s
    // and sounds as 79 + 2 = 81. Entries need not be in time order, as each carries its own beat;
    // the menu's echoes come after its last melody note.
    for (const Note& n : notes) {
        voice.Play(track, n.beat * beatSeconds, n.beats * beatSeconds * legato, n.midi + transpose,
                   n.velocity);
    }
}

void KickDrum(SynthTrack& track, float at) {
    SynthPercussion::Thump(track, at, 160.0f, 52.0f, 0.022f, 0.08f, 0.75f);
}

// Two layers: a noise band for the rattle and a short thump for the drum's body. Both scale with
// gain, so the balance holds through a roll.
void Snare(SynthTrack& track, float at, float gain, std::uint32_t seed) {
    SynthPercussion::NoiseHit(track, at, Mode::BandPass, 1900.0f, 0.7f, 0.045f, 0.9f * gain, seed);
    SynthPercussion::Thump(track, at, 240.0f, 185.0f, 0.02f, 0.035f, 0.3f * gain);
}

void HiHat(SynthTrack& track, float at, float gain, std::uint32_t seed) {
    SynthPercussion::NoiseHit(track, at, Mode::HighPass, 7500.0f, 0.7f, 0.014f, gain, seed);
}

// Tuned, unlike the kick: the thump is given the note's own frequency and one 15 % above it, so
// the drum follows the harmony. A short low noise hit adds the stroke.
void Timpani(SynthTrack& track, float at, float midi, float gain) {
    const float hz = SynthVoice::MidiToHz(midi);
    SynthPercussion::Thump(track, at, hz * 1.15f, hz, 0.04f, 0.3f, 0.7f * gain);
    // The seed comes from the time in milliseconds, so strokes of a roll differ: at 0 s it is 7,
    // at 0.0625 s it is 69.
    SynthPercussion::NoiseHit(track, at, Mode::LowPass, 350.0f, 0.7f, 0.025f, 0.5f * gain,
                              static_cast<std::uint32_t>(at * 1000.0f) + 7u);
}

// ---- Menu: bright and bouncy, 120 bpm, eight bars in D major ------------------------------

constexpr float kMenuBeat = 0.5f;
// Sizes the chord table and the track alike. The melody has its own beats, so it must be changed
// along with this to fill 8 * 4 = 32 beats.
constexpr int kMenuBars = 8;
constexpr float kMenuKey = 2.0f;  // written in C, played in D

// Chords are inverted so that all tones stay between 57 and 67 and move little from bar to bar: C
// to G keeps 67 and shifts the other two by one and two semitones.
constexpr std::array<Chord, kMenuBars> kMenuChords{{
    {36.0f, {60.0f, 64.0f, 67.0f}},  // C
    {43.0f, {59.0f, 62.0f, 67.0f}},  // G
    {45.0f, {57.0f, 60.0f, 64.0f}},  // Am
    {41.0f, {57.0f, 60.0f, 65.0f}},  // F
    {36.0f, {60.0f, 64.0f, 67.0f}},  // C
    {43.0f, {59.0f, 62.0f, 67.0f}},  // G
    {41.0f, {57.0f, 60.0f, 65.0f}},  // F
    {43.0f, {59.0f, 62.0f, 67.0f}},  // G, leading back to the top
}};

// The 48 melody notes run without a gap to beat 32, the loop point, and four echoes follow them.
// Written in C like the chords; kMenuKey is added on playing.
constexpr std::array<Note, 52> kMenuMelody{{
    {0.0f, 0.5f, 67.0f},
    {0.5f, 0.5f, 72.0f},
    {1.0f, 0.5f, 76.0f},
    {1.5f, 1.0f, 79.0f},
    {2.5f, 0.5f, 76.0f},
    {3.0f, 1.0f, 72.0f},
    {4.0f, 0.5f, 74.0f},
    {4.5f, 0.5f, 71.0f},
    {5.0f, 0.5f, 74.0f},
    {5.5f, 1.0f, 79.0f},
    {6.5f, 0.5f, 77.0f},
    {7.0f, 1.0f, 74.0f},
    {8.0f, 0.5f, 72.0f},
    {8.5f, 0.5f, 76.0f},
    {9.0f, 1.0f, 81.0f},
    {10.0f, 0.5f, 79.0f},
    {10.5f, 0.5f, 76.0f},
    {11.0f, 1.0f, 72.0f},
    {12.0f, 0.5f, 69.0f},
    {12.5f, 0.5f, 72.0f},
    {13.0f, 1.0f, 77.0f},
    {14.0f, 0.5f, 76.0f},
    {14.5f, 0.5f, 74.0f},
    {15.0f, 1.0f, 72.0f},
    {16.0f, 0.5f, 67.0f},
    {16.5f, 0.5f, 72.0f},
    {17.0f, 0.5f, 76.0f},
    {17.5f, 1.0f, 79.0f},
    {18.5f, 0.5f, 81.0f},
    {19.0f, 1.0f, 79.0f},
    {20.0f, 0.5f, 77.0f},
    {20.5f, 0.5f, 76.0f},
    {21.0f, 0.5f, 74.0f},
    {21.5f, 1.0f, 71.0f},
    {22.5f, 0.5f, 74.0f},
    {23.0f, 1.0f, 79.0f},
    {24.0f, 0.5f, 81.0f},
    {24.5f, 0.5f, 79.0f},
    {25.0f, 0.5f, 77.0f},
    {25.5f, 0.5f, 76.0f},
    {26.0f, 1.0f, 77.0f},
    {27.0f, 1.0f, 81.0f},
    {28.0f, 1.5f, 79.0f},
    {29.5f, 0.5f, 77.0f},
    {30.0f, 0.5f, 76.0f},
    {30.5f, 0.5f, 74.0f},
    {31.0f, 0.5f, 71.0f},
    {31.5f, 0.5f, 74.0f},
    // Quiet echoes an octave down fill the long notes.
    {2.0f, 0.5f, 67.0f, 0.35f},
    {6.0f, 0.5f, 71.0f, 0.35f},
    {18.0f, 0.5f, 67.0f, 0.35f},
    {22.0f, 0.5f, 67.0f, 0.35f},
}};

// The menu's tune voice. Its gain is more than twice the stab's, because it must carry over three
// stabs sounding at once.
SynthVoice MenuLead() {
    SynthVoice::Settings s;
    s.wave = Wave::Square;
    s.envelope = SynthEnvelope(0.006f, 0.18f, 0.55f, 0.09f);
    s.gain = 0.26f;
    s.cutoffRatio = 5.0f;
    s.cutoffFollow = 0.5f;
    s.vibratoHz = 5.5f;
    s.vibratoCents = 12.0f;
    s.vibratoDelay = 0.15f;
    return SynthVoice(s);
}

SynthVoice MenuBass() {
    SynthVoice::Settings s;
    s.wave = Wave::Saw;
    s.envelope = SynthEnvelope(0.004f, 0.2f, 0.3f, 0.05f);
    s.gain = 0.42f;
    s.cutoffRatio = 4.0f;
    s.cutoffFollow = 0.7f;
    return SynthVoice(s);
}

// Gain is per note, and each stab strikes all three chord tones together, so 0.11 adds up to as
// much as 0.33.
SynthVoice MenuStab() {
    SynthVoice::Settings s;
    s.wave = Wave::Saw;
    s.envelope = SynthEnvelope(0.003f, 0.12f, 0.25f, 0.06f);
    s.gain = 0.11f;
    s.detuneCents = 8.0f;
    s.cutoffRatio = 5.0f;
    s.cutoffFollow = 0.6f;
    return SynthVoice(s);
}

// Kept very quiet, as three of these notes lie under nearly the whole of each bar.
SynthVoice MenuPad() {
    SynthVoice::Settings s;
    s.wave = Wave::Triangle;
    s.envelope = SynthEnvelope(0.25f, 0.5f, 0.7f, 0.4f);
    s.gain = 0.06f;
    s.detuneCents = 6.0f;
    return SynthVoice(s);
}

// ---- Idle: calm, 80 bpm, four bars in C -----------------------------------------------------

constexpr float kIdleBeat = 0.75f;
// Both idle tables are sized by this, one row per bar, so a new bar needs a chord and an arpeggio
// row.
constexpr int kIdleBars = 4;

// In the first three bars the tones leave out the root, which the bass supplies: G, B and E over a
// C make the Cmaj7. Changing a root therefore changes the chord.
constexpr std::array<Chord, kIdleBars> kIdleChords{{
    {48.0f, {55.0f, 59.0f, 64.0f}},  // Cmaj7
    {45.0f, {55.0f, 60.0f, 64.0f}},  // Am7
    {41.0f, {57.0f, 60.0f, 64.0f}},  // Fmaj7
    {43.0f, {55.0f, 59.0f, 62.0f}},  // G
}};

// Eight half-beat steps per bar, matched by index to kIdleChords. Each row climbs to its fifth
// note and comes back down to its second, so the low note is not struck twice in a row at the bar
// line.
constexpr std::array<std::array<float, 8>, kIdleBars> kIdleArpeggio{{
    {60.0f, 67.0f, 74.0f, 76.0f, 79.0f, 76.0f, 74.0f, 67.0f},
    {57.0f, 64.0f, 67.0f, 72.0f, 76.0f, 72.0f, 67.0f, 64.0f},
    {53.0f, 60.0f, 64.0f, 69.0f, 72.0f, 69.0f, 64.0f, 60.0f},
    {55.0f, 62.0f, 67.0f, 71.0f, 74.0f, 71.0f, 67.0f, 62.0f},
}};

// Eleven notes that fill the 16 beats exactly, ending where the loop starts again.
constexpr std::array<Note, 11> kIdleMelody{{
    {0.0f, 2.0f, 76.0f},
    {2.0f, 1.5f, 79.0f},
    {3.5f, 0.5f, 74.0f},
    {4.0f, 2.0f, 72.0f},
    {6.0f, 2.0f, 76.0f},
    {8.0f, 1.5f, 81.0f},
    {9.5f, 0.5f, 79.0f},
    {10.0f, 2.0f, 76.0f},
    {12.0f, 2.0f, 74.0f},
    {14.0f, 1.0f, 71.0f},
    {15.0f, 1.0f, 74.0f},
}};

SynthVoice IdlePad() {
    SynthVoice::Settings s;
    s.wave = Wave::Triangle;
    s.envelope = SynthEnvelope(0.6f, 0.6f, 0.8f, 0.9f);
    s.gain = 0.085f;
    s.detuneCents = 7.0f;
    s.cutoffRatio = 3.0f;
    return SynthVoice(s);
}

// Plays the arpeggio and its echo. The echoes overlap later steps, so several of these notes may
// sound together.
SynthVoice IdleKeys() {
    SynthVoice::Settings s;
    s.wave = Wave::Sine;
    s.envelope = SynthEnvelope(0.003f, 0.7f, 0.0f, 0.3f);
    s.gain = 0.2f;
    s.fmRatio = 2.0f;
    s.fmIndex = 0.22f;
    return SynthVoice(s);
}

SynthVoice IdleBass() {
    SynthVoice::Settings s;
    s.wave = Wave::Triangle;
    s.envelope = SynthEnvelope(0.02f, 0.5f, 0.6f, 0.3f);
    s.gain = 0.4f;
    s.cutoffRatio = 3.0f;
    return SynthVoice(s);
}

SynthVoice IdleFlute() {
    SynthVoice::Settings s;
    s.wave = Wave::Sine;
    s.envelope = SynthEnvelope(0.07f, 0.2f, 0.8f, 0.35f);
    s.gain = 0.2f;
    s.fmRatio = 1.0f;
    s.fmIndex = 0.08f;
    s.vibratoHz = 5.0f;
    s.vibratoCents = 10.0f;
    s.vibratoDelay = 0.3f;
    return SynthVoice(s);
}

// ---- Winner: brass fanfare over timpani, 120 bpm, plays once -------------------------------

constexpr float kWinnerBeat = 0.5f;
// Twelve beats at 0.5 s. The final chord starts at beat 8, or 4 s, and is held for up to 1.4 s,
// which leaves about 0.6 s for it and the cymbal to die away.
constexpr float kWinnerSeconds = 6.0f;

// The first three notes are a triplet pickup, a third of a beat each, leading to the long note on
// beat 1; beats 6 and 7 split two thirds to one third.
constexpr std::array<Note, 11> kFanfare{{
    {0.0f, 0.3f, 67.0f, 0.8f},
    {0.333f, 0.3f, 67.0f, 0.85f},
    {0.667f, 0.3f, 67.0f, 0.9f},
    {1.0f, 2.0f, 72.0f},
    {3.0f, 0.5f, 72.0f, 0.85f},
    {3.5f, 0.5f, 76.0f, 0.9f},
    {4.0f, 2.0f, 79.0f},
    {6.0f, 0.667f, 77.0f},
    {6.667f, 0.333f, 81.0f},
    {7.0f, 0.667f, 79.0f},
    {7.667f, 0.333f, 83.0f},
}};

// Kept out of kFanfare so that it is held for its full 1.4 s; PlayPart would shorten it by the
// melody's legato of 0.92.
constexpr Note kFanfareFinal{8.0f, 2.8f, 84.0f};

// Block chords listed one note at a time: notes with the same beat sound together. The last chord
// has five notes instead of three, for a fuller ending.
constexpr std::array<Note, 17> kFanfareChords{{
    {1.0f, 2.0f, 60.0f},
    {1.0f, 2.0f, 64.0f},
    {1.0f, 2.0f, 67.0f},  // C
    {4.0f, 2.0f, 64.0f},
    {4.0f, 2.0f, 67.0f},
    {4.0f, 2.0f, 72.0f},  // C over E
    {6.0f, 1.0f, 65.0f},
    {6.0f, 1.0f, 69.0f},
    {6.0f, 1.0f, 72.0f},  // F
    {7.0f, 1.0f, 67.0f},
    {7.0f, 1.0f, 71.0f},
    {7.0f, 1.0f, 74.0f},  // G
    {8.0f, 2.8f, 64.0f},
    {8.0f, 2.8f, 67.0f},
    {8.0f, 2.8f, 72.0f},  // C
    {8.0f, 2.8f, 76.0f},
    {8.0f, 2.8f, 60.0f},
}};

// Follows the chord changes, with an E (40) under the C chord at beat 4. The G at beat 3 fills the
// gap in which no chord from kFanfareChords sounds.
constexpr std::array<Note, 6> kFanfareBass{{
    {1.0f, 2.0f, 48.0f},
    {3.0f, 1.0f, 43.0f},
    {4.0f, 2.0f, 40.0f},
    {6.0f, 1.0f, 41.0f},
    {7.0f, 1.0f, 43.0f},
    {8.0f, 2.8f, 36.0f},
}};

// A rising C major run in quarter beats over the final chord, its last note left to ring.
constexpr std::array<Note, 4> kSparkle{{
    {8.0f, 0.25f, 84.0f},
    {8.25f, 0.25f, 88.0f},
    {8.5f, 0.25f, 91.0f},
    {8.75f, 1.0f, 96.0f},
}};

// Shared by lead, section and low brass, which differ only in gain, so the three blend as one
// family of instruments.
SynthVoice Brass(float gain) {
    SynthVoice::Settings s;
    s.wave = Wave::Saw;
    s.envelope = SynthEnvelope(0.035f, 0.25f, 0.75f, 0.25f);
    s.gain = gain;
    s.detuneCents = 7.0f;
    s.cutoffRatio = 6.0f;
    s.cutoffFollow = 0.8f;
    s.resonance = 1.0f;
    s.vibratoHz = 5.5f;
    s.vibratoCents = 14.0f;
    s.vibratoDelay = 0.35f;
    return SynthVoice(s);
}

SynthVoice Glockenspiel() {
    SynthVoice::Settings s;
    s.wave = Wave::Sine;
    s.envelope = SynthEnvelope(0.002f, 0.8f, 0.0f, 0.2f);
    s.gain = 0.12f;
    s.fmRatio = 3.5f;
    s.fmIndex = 0.4f;
    return SynthVoice(s);
}

}  // namespace

AudioClip MusicSynth::MakeMenuMusic() {
    // 8 bars * 4 beats * 0.5 s make a 16 s loop, with one more second for notes that ring past its
    // end.
    SynthTrack track(kMenuBars * 4 * kMenuBeat, 1.0f);
    SynthVoice lead = MenuLead();
    SynthVoice bass = MenuBass();
    SynthVoice stab = MenuStab();
    SynthVoice pad = MenuPad();
    PlayPart(track, lead, kMenuMelody, kMenuBeat, kMenuKey, 0.85f);

    // Semitones above the root for each half beat: octave jumps, with a fifth (7) on the seventh
    // step to lead into the next bar. In bar one, step 1 plays 36 + 12 + 2 = 50.
    constexpr std::array<float, 8> kBassSteps{0.0f, 12.0f, 0.0f, 12.0f, 0.0f, 12.0f, 7.0f, 12.0f};
    for (int bar = 0; bar < kMenuBars; ++bar) {
        const Chord& chord = kMenuChords[bar];
        const float barStart = static_cast<float>(bar) * 4.0f * kMenuBeat;
        for (std::size_t step = 0; step < kBassSteps.size(); ++step) {
            const float at = barStart + static_cast<float>(step) * 0.5f * kMenuBeat;
            // Held for 0.4 of a beat in a half-beat step, which leaves a small gap before the next
            // note.
            bass.Play(track, at, 0.4f * kMenuBeat, chord.root + kBassSteps[step] + kMenuKey,
                      step % 2 == 0 ? 1.0f : 0.75f);
        }
        for (float tone : chord.tones) {
            // An octave below the stabs, so the two parts do not crowd the same range: tone 60
            // sounds as 50 here and as 62 in the stab.
            pad.Play(track, barStart, 3.6f * kMenuBeat, tone + kMenuKey - 12.0f);
            for (int beat = 0; beat < 4; ++beat) {
                const float offbeat = barStart + (static_cast<float>(beat) + 0.5f) * kMenuBeat;
                stab.Play(track, offbeat, 0.3f * kMenuBeat, tone + kMenuKey);
            }
        }
        for (int beat = 0; beat < 4; ++beat) {
            const float at = barStart + static_cast<float>(beat) * kMenuBeat;
            // Beats step by 2 and bars by 16, so the hats at +100 and +101 never share a seed
            // within the loop and do not sound like copies.
            const std::uint32_t seed = static_cast<std::uint32_t>(bar * 16 + beat * 2);
            if (beat % 2 == 0) KickDrum(track, at);
            if (beat % 2 == 1) Snare(track, at, 0.55f, seed);
            HiHat(track, at, 0.12f, seed + 100u);
            // The hat between beats is the louder one, which with the stabs gives the tune its
            // bounce.
            HiHat(track, at + 0.5f * kMenuBeat, 0.2f, seed + 101u);
        }
    }
    // Must come after the last note is added and before Finish: what rings past 16 s is laid over
    // the start, where the next pass would cover it.
    track.FoldOverhang();
    return track.Finish("MenuMusic", 0.8f, false);
}

AudioClip MusicSynth::MakeIdleMusic() {
    // A 12 s loop with two seconds to spare, because the slower voices and the late echoes reach
    // further past the end.
    SynthTrack track(kIdleBars * 4 * kIdleBeat, 2.0f);
    SynthVoice pad = IdlePad();
    SynthVoice keys = IdleKeys();
    SynthVoice bass = IdleBass();
    SynthVoice flute = IdleFlute();
    PlayPart(track, flute, kIdleMelody, kIdleBeat, 0.0f, 0.95f);

    // Three quarters of a beat puts each echo midway between two arpeggio steps: step 0 is echoed
    // at beat 0.75, together with the hat of step 1.
    constexpr float kEchoDelay = 0.75f * kIdleBeat;
    for (int bar = 0; bar < kIdleBars; ++bar) {
        const Chord& chord = kIdleChords[bar];
        const float barStart = static_cast<float>(bar) * 4.0f * kIdleBeat;
        for (float tone : chord.tones) pad.Play(track, barStart, 3.7f * kIdleBeat, tone);
        bass.Play(track, barStart, 1.8f * kIdleBeat, chord.root);
        // The second half of the bar moves to the fifth above the root, a little softer.
        bass.Play(track, barStart + 2.0f * kIdleBeat, 1.6f * kIdleBeat, chord.root + 7.0f, 0.8f);
        for (std::size_t step = 0; step < kIdleArpeggio[bar].size(); ++step) {
            const float at = barStart + static_cast<float>(step) * 0.5f * kIdleBeat;
            const float note = kIdleArpeggio[bar][step];
            const float accent = step % 2 == 0 ? 1.0f : 0.8f;
            keys.Play(track, at, 0.45f * kIdleBeat, note, accent);
            // The last step starts at beat 15.5, so its echo falls at 16.25, past the loop point,
            // and is heard only through the fold below.
            keys.Play(track, at + kEchoDelay, 0.45f * kIdleBeat, note, 0.3f * accent);
            HiHat(track, at + 0.25f * kIdleBeat, step % 2 == 0 ? 0.03f : 0.05f,
                  static_cast<std::uint32_t>(bar * 8 + static_cast<int>(step)) + 500u);
        }
    }
    track.FoldOverhang();
    return track.Finish("IdleMusic", 0.75f, false);
}

AudioClip MusicSynth::MakeWinnerMusic() {
    // No spare time and no fold: the tune does not loop, so its ending has to fit within
    // kWinnerSeconds.
    SynthTrack track(kWinnerSeconds, 0.0f);
    SynthVoice lead = Brass(0.3f);
    // Less than half the lead's gain, since three to five of these notes sound at once; five at
    // 0.13 already reach 0.65.
    SynthVoice section = Brass(0.13f);
    SynthVoice low = Brass(0.3f);
    PlayPart(track, lead, kFanfare, kWinnerBeat, 0.0f, 0.92f);
    lead.Play(track, kFanfareFinal.beat * kWinnerBeat, kFanfareFinal.beats * kWinnerBeat,
              kFanfareFinal.midi);
    PlayPart(track, section, kFanfareChords, kWinnerBeat, 0.0f, 0.95f);
    PlayPart(track, low, kFanfareBass, kWinnerBeat, 0.0f, 0.95f);
    SynthVoice bells = Glockenspiel();
    PlayPart(track, bells, kSparkle, kWinnerBeat, 0.0f, 1.0f);

    // A timpani roll swelling into the first long note, hits on the chord changes.
    for (int i = 0; i < 8; ++i) {
        // Eight strokes, 0.0625 s apart, fill the beat before the long note. Gain climbs from 0.3
        // to 0.86, so the full hit at beat 1 tops the roll.
        const float at = static_cast<float>(i) * 0.125f * kWinnerBeat;
        Timpani(track, at, 43.0f, 0.3f + 0.08f * static_cast<float>(i));
    }
    // Pairs of beat and pitch.
    constexpr std::array<std::array<float, 2>, 5> kHits{
        {{1.0f, 48.0f}, {4.0f, 48.0f}, {6.0f, 41.0f}, {7.0f, 43.0f}, {8.0f, 36.0f}}};
    for (const auto& hit : kHits) Timpani(track, hit[0] * kWinnerBeat, hit[1], 1.0f);

    // A snare roll into the last chord, then the cymbal.
    for (int i = 0; i < 16; ++i) {
        // Sixteen strokes spread over beat 7, about 0.031 s apart, rising from 0.15 to 0.6 and
        // stopping just short of the cymbal on beat 8.
        const float at = (7.0f + static_cast<float>(i) / 16.0f) * kWinnerBeat;
        Snare(track, at, 0.15f + 0.03f * static_cast<float>(i),
              static_cast<std::uint32_t>(900 + i));
    }
    const float crash = 8.0f * kWinnerBeat;
    // The cymbal is two noise layers struck together, a bright high-pass one and a lower band;
    // separate seeds keep them from being the same noise.
    SynthPercussion::NoiseHit(track, crash, Mode::HighPass, 5000.0f, 0.6f, 0.35f, 0.45f, 77u);
    SynthPercussion::NoiseHit(track, crash, Mode::BandPass, 3200.0f, 0.8f, 0.25f, 0.3f, 78u);
    return track.Finish("WinnerMusic", 0.85f, true);
}

}  // namespace kickvale
