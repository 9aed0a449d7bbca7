/*
 * Checks the synthesized game clips as plain sample data, and the WAV writer by reading its files
 * back byte by byte. The full set of clips is made once, cached and shared read-only; the clips
 * are tested by name for length, level, clean ends and rough pitch, then compared with a second
 * synthesis and with the clips that make their sound on demand. The loop seam is also tested on a
 * track built by hand. The WAV tests work in a temporary folder of their own and read the log to
 * confirm that failures are reported.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "audio/SoundSynth.h"
#include "audio/SynthTrack.h"
#include "audio/WavFile.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace kickvale {
namespace {

// One row of expectations. The length range is inclusive, and loops selects which test of the ends
// applies.
struct ClipCase {
    const char* name = "";
    float minSeconds = 0.0f;
    float maxSeconds = 0.0f;
    bool loops = false;
};

constexpr ClipCase kClipCases[] = {
    {"MenuMusic", 14.0f, 18.0f, true},    {"CrowdAmbience", 8.0f, 12.0f, true},
    {"IdleMusic", 10.0f, 14.0f, true},    {"WinnerMusic", 5.0f, 7.0f, false},
    {"GoalCheer", 2.5f, 3.5f, false},     {"Intercept", 0.8f, 1.2f, false},
    {"Kick", 0.1f, 0.2f, false},          {"Bounce", 0.06f, 0.14f, false},
    {"ButtonClick", 0.03f, 0.07f, false}, {"Whistle", 0.6f, 1.0f, false},
};

// GoogleTest finds this by argument-dependent lookup and prints the clip's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

// The synthesis runs on the first call and its result lives until the program ends, so references
// into it stay valid across tests.
const std::vector<AudioClip>& Clips() {
    static const std::vector<AudioClip> clips = SoundSynth::MakeGameClips();
    return clips;
}

const AudioClip& ClipNamed(const std::string& name) {
    for (const AudioClip& c : Clips()) {
        if (c.name == name) return c;
    }
    // Static because it is returned by reference. An unknown name is recorded as a failure, and
    // the caller gets an empty clip to go on with.
    static const AudioClip missing;
    ADD_FAILURE() << "no clip named " << name;
    return missing;
}

// Root mean square over the half-open range from..to. The sum is in double because a 16 s clip
// adds about 700,000 small squares; an empty range gives 0 instead of a division by zero.
float Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

// Sign changes per second while the clip is audible: a crude stand-in for where its energy sits
// in the spectrum.
float ZeroCrossingsPerSecond(const AudioClip& clip) {
    const std::vector<float>& s = clip.samples;
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // Samples within 1% of the peak count as silence, so a quiet lead-in or tail does not dilute
    // the rate.
    const auto audible = [&](float v) { return std::fabs(v) > 0.01f * peak; };
    const auto first = std::find_if(s.begin(), s.end(), audible);
    // base() of the reverse iterator points one past the last audible sample, which makes
    // first..last a normal half-open range.
    const auto last = std::find_if(s.rbegin(), s.rend(), audible).base();
    // In a silent or empty clip no sample exceeds the threshold, so first is the end and last the
    // beginning. Returning here avoids a division by a zero or negative length.
    if (first >= last) return 0.0f;
    int crossings = 0;
    for (auto it = first + 1; it != last; ++it) {
        // Zero counts as positive, so touching zero from above is no crossing.
        if ((*(it - 1) < 0.0f) != (*it < 0.0f)) ++crossings;
    }
    // For example, 600 crossings in 4410 samples at 44100 Hz give 6000 per second, as a 3 kHz tone
    // would.
    return static_cast<float>(crossings) * static_cast<float>(clip.sampleRate) /
           static_cast<float>(last - first);
}

TEST(SoundSynth, EveryClipIsPresentOnce) {
    // The matching size rules out extra clips; the loop below rules out absent and doubled ones.
    EXPECT_EQ(Clips().size(), std::size(kClipCases));
    for (const ClipCase& c : kClipCases) {
        const auto count =
            std::count_if(Clips().begin(), Clips().end(),
                          [&](const AudioClip& clip) { return clip.name == c.name; });
        EXPECT_EQ(count, 1) << c.name;
    }
}

class SoundSynthClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundSynthClip, IsWellFormedAndAudible) {
    const ClipCase& c = GetParam();
    const AudioClip& clip = ClipNamed(c.name);
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_EQ(clip.sampleRate, 44100);
    // The length has to agree with the sample count, not just fall within the table's range.
    EXPECT_FLOAT_EQ(clip.length, static_cast<float>(clip.samples.size()) / 44100.0f);
    EXPECT_GE(clip.length, c.minSeconds);
    EXPECT_LE(clip.length, c.maxSeconds);

    float peak = 0.0f;
    for (float s : clip.samples) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    // Bounds the level from both sides: some headroom below full scale, but loud enough to hear.
    // The mean level below also rejects a clip that is a single spike in silence.
    EXPECT_LT(peak, 0.9f);
    EXPECT_GT(peak, 0.3f);
    EXPECT_GT(Rms(clip.samples, 0, clip.samples.size()), 0.03f);
}

TEST_P(SoundSynthClip, EndsDoNotClick) {
    const ClipCase& c = GetParam();
    const std::vector<float>& s = ClipNamed(c.name).samples;
    // The indexing of the last samples further down relies on this size.
    ASSERT_GT(s.size(), 100u);
    if (!c.loops) {
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        return;
    }
    // Played in a loop the last sample is followed by the first: that step must look like the
    // steps around it, and the ends must not be faded out to hide a seam.
    float localStep = 0.0f;
    for (std::size_t i = 1; i < 8; ++i) {
        localStep = std::max({localStep, std::fabs(s[i] - s[i - 1]),
                              std::fabs(s[s.size() - i] - s[s.size() - i - 1])});
    }
    EXPECT_LE(std::fabs(s.back() - s.front()), 2.0f * localStep + 0.001f);
    // 2205 samples, or 50 ms. Each end must keep at least a quarter of the clip's overall level,
    // which a fade to silence would not.
    const std::size_t edge = 44100 / 20;
    const float whole = Rms(s, 0, s.size());
    EXPECT_GT(Rms(s, 0, edge), 0.25f * whole);
    EXPECT_GT(Rms(s, s.size() - edge, s.size()), 0.25f * whole);
}

INSTANTIATE_TEST_SUITE_P(AllClips, SoundSynthClip, ::testing::ValuesIn(kClipCases),
                         [](const ::testing::TestParamInfo<ClipCase>& info) {
                             return std::string(info.param.name);
                         });

// A slow tone that starts mid-clip and rings on past the end, as a held note or a noise bed
// would: whichever way the overhang is brought back, the loop point must be continuous.
TEST(SynthTrack, LoopPointIsContinuous) {
    for (const bool fold : {true, false}) {
        // A 1 s loop with 0.2 s of room after it. The tone is written up to the full capacity, so
        // it runs past the loop's end.
        SynthTrack track(1.0f, 0.2f);
        const int start = track.IndexAt(0.5f);
        for (int i = start; i < track.Capacity(); ++i) {
            track.Add(i, 0.5f * std::sin(2.0f * 3.14159265f * 3.3f * static_cast<float>(i - start) /
                                         44100.0f));
        }
        if (fold) {
            track.FoldOverhang();
        } else {
            track.CrossfadeOverhang();
        }
        const AudioClip clip = track.Finish("Loop", 0.5f, false);
        ASSERT_EQ(clip.samples.size(), 44100u);
        // The steepest step a sine can take is amplitude times angular frequency over sample rate,
        // here about 0.000235. The seam may be twice that.
        const float naturalStep = 0.5f * 2.0f * 3.14159265f * 3.3f / 44100.0f;
        EXPECT_LE(std::fabs(clip.samples.back() - clip.samples.front()), 2.0f * naturalStep)
            << (fold ? "fold" : "crossfade");
        // Silence at both ends would satisfy the seam check, so this one demands that the overhang
        // really was brought back to the start.
        EXPECT_GT(std::fabs(clip.samples.front()), 0.1f)
            << "the ringing tone should go on at the start";
    }
}

TEST(SoundSynth, IsDeterministic) {
    const std::vector<AudioClip> again = SoundSynth::MakeGameClips();
    ASSERT_EQ(again.size(), Clips().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, Clips()[i].name);
        // Compared bit for bit, so noise in a clip must come out the same in a second run within
        // one process.
        EXPECT_TRUE(again[i].samples == Clips()[i].samples) << again[i].name;
    }
}

// The game starts with clips that only know their name and length; the sound is made when it
// first plays, and must then be what the full synthesis gives, as long as declared.
TEST(SoundSynth, ClipsToMakeDeclareWhatTheyMake) {
    const std::vector<AudioClip> declared = SoundSynth::GameClipsToMake();
    ASSERT_EQ(declared.size(), Clips().size());
    // Clips are paired by position, so both lists have to keep the same order.
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const AudioClip& clip = declared[i];
        EXPECT_EQ(clip.name, Clips()[i].name);
        EXPECT_TRUE(clip.samples.empty()) << clip.name;
        // Exact equality is intended: the declared length must be the very float that the finished
        // samples give.
        EXPECT_EQ(clip.length, Clips()[i].length) << clip.name;
        EXPECT_EQ(clip.sampleRate, Clips()[i].sampleRate) << clip.name;
        ASSERT_TRUE(clip.make) << clip.name;
        EXPECT_TRUE(clip.make() == Clips()[i].samples) << clip.name;
    }
}

TEST(SoundSynth, ThumpsAreLowAndClickAndWhistleAreHigh) {
    struct Band {
        const char* name;
        float minCrossings;
        float maxCrossings;
    };
    // A tone crosses zero twice per cycle, so 600 crossings correspond to about 300 Hz and the
    // whistle's range to 2 to 4.5 kHz.
    const Band bands[] = {
        {"Kick", 0.0f, 600.0f},
        {"Bounce", 0.0f, 600.0f},
        {"ButtonClick", 2500.0f, 20000.0f},
        {"Whistle", 4000.0f, 9000.0f},  // two crossings per cycle of a ~3 kHz tone
    };
    for (const Band& b : bands) {
        const float zcr = ZeroCrossingsPerSecond(ClipNamed(b.name));
        EXPECT_GE(zcr, b.minCrossings) << b.name;
        EXPECT_LE(zcr, b.maxCrossings) << b.name;
    }
    // A relative check besides the fixed bands: the click must cross zero more than four times as
    // often as the kick.
    EXPECT_LT(ZeroCrossingsPerSecond(ClipNamed("Kick")) * 4.0f,
              ZeroCrossingsPerSecond(ClipNamed("ButtonClick")));
}

// ---- WAV files ----------------------------------------------------------------------------

class WavFileTest : public ::testing::Test {
protected:
    // The log is emptied so that Logged sees this test's lines only. Process id and test name keep
    // parallel runs apart. The folder is removed but not created, because some tests depend on its
    // absence.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        dir_ = std::filesystem::temp_directory_path() /
               ("kickvale_wav_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A file that cannot be opened yields an empty vector, which the caller's size check then
    // catches.
    static std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // WAV numbers are little-endian. The top byte is widened to unsigned before the shift, since
    // shifting it as an int could reach the sign bit.
    static std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
               (static_cast<std::uint32_t>(b[at + 3]) << 24);
    }
    static std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
        return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
    }
    static std::string Tag(const std::vector<unsigned char>& b, std::size_t at) {
        return std::string(b.begin() + static_cast<long>(at),
                           b.begin() + static_cast<long>(at) + 4);
    }
    static bool Logged(const std::string& part) {
        for (std::size_t i = 0; i < Log::LineCount(); ++i) {
            const std::string* line = Log::LineAt(i);
            if (line != nullptr && line->find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path dir_;
};

TEST_F(WavFileTest, WrittenClipReadsBackWithHeaderAndSamples) {
    AudioClip clip;
    clip.name = "Test";
    clip.sampleRate = 22050;
    // Covers ordinary values, both exact limits, values beyond them that must be clamped, and one
    // close to zero.
    clip.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 0.25f, -0.001f};
    clip.length = static_cast<float>(clip.samples.size()) / 22050.0f;
    std::filesystem::create_directories(dir_);
    const std::filesystem::path path = dir_ / "test.wav";
    ASSERT_TRUE(WavFile::Write(clip, path.string()));

    const std::vector<unsigned char> b = ReadBytes(path);
    // A 44-byte header plus two bytes per sample: nine samples make 62 bytes. The RIFF size leaves
    // out its own tag and size field, so it is 54.
    ASSERT_EQ(b.size(), 44u + 2u * clip.samples.size());
    EXPECT_EQ(Tag(b, 0), "RIFF");
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1u);  // PCM
    EXPECT_EQ(U16(b, 22), 1u);  // mono
    EXPECT_EQ(U32(b, 24), 22050u);
    EXPECT_EQ(U32(b, 28), 44100u);  // bytes per second
    EXPECT_EQ(U16(b, 32), 2u);
    EXPECT_EQ(U16(b, 34), 16u);
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(U32(b, 40), 2u * clip.samples.size());

    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const auto value = static_cast<std::int16_t>(U16(b, 44 + 2 * i));
        // Out-of-range samples must saturate, not wrap: 1.7 is expected as 1 and -3 as -1. The
        // tolerance of one step accepts rounding and truncation alike, as for 0.5, which scales to
        // 16383.5.
        const float expected = std::clamp(clip.samples[i], -1.0f, 1.0f);
        EXPECT_NEAR(static_cast<float>(value) / 32767.0f, expected, 1.0f / 32767.0f) << i;
    }
}

TEST_F(WavFileTest, ExportAllWritesEveryClipIntoANewFolder) {
    // None of these folder levels exists yet, so the export has to create the whole chain.
    const std::filesystem::path nested = dir_ / "sounds" / "synth";
    ASSERT_TRUE(WavFile::ExportAll(Clips(), nested.string()));
    for (const AudioClip& clip : Clips()) {
        const std::filesystem::path path = nested / (clip.name + ".wav");
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * clip.samples.size()) << clip.name;
    }
}

TEST_F(WavFileTest, ExportAllRefusesNamesThatArePaths) {
    // Parent references, both kinds of separator, a name merely ending in two dots and the empty
    // name are refused alike.
    for (const char* name : {"../Kick", "sounds/Kick", "Kick..", "..", "a\\b", ""}) {
        Log::Clear();
        AudioClip clip;
        clip.name = name;
        clip.samples = {0.0f, 0.1f};
        clip.length = 2.0f / 44100.0f;
        EXPECT_FALSE(WavFile::ExportAll({clip}, (dir_ / "out").string())) << name;
        // The log must quote the refused name, which keeps even the empty one visible as a pair of
        // quotes.
        EXPECT_TRUE(Logged("\"" + std::string(name) + "\"")) << name;
        // This is where "../Kick" would have landed from the out folder. The check below shows
        // that a refused export does not even create its target folder.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "Kick.wav"));
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out"));
    }
}

TEST_F(WavFileTest, UnwritablePlacesFailWithALogLine) {
    std::filesystem::create_directories(dir_);
    const std::filesystem::path blocker = dir_ / "not_a_folder";
    // The temporary stream closes at the end of the statement, leaving an ordinary file where a
    // folder is needed. Unlike a permission bit, this blocks writing for a privileged user too.
    std::ofstream(blocker) << "x";
    const std::vector<AudioClip> one{ClipNamed("Kick")};

    EXPECT_FALSE(WavFile::ExportAll(one, blocker.string()));
    EXPECT_TRUE(Logged(blocker.string()));

    Log::Clear();
    // A path below an ordinary file cannot be opened, so this reaches the failure in Write itself
    // without going through the export.
    const std::string inside = (blocker / "Kick.wav").string();
    EXPECT_FALSE(WavFile::Write(one.front(), inside));
    EXPECT_TRUE(Logged(inside));
}

}  // namespace
}  // namespace kickvale
