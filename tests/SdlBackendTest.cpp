/*
 * Tests the SDL side of the program from its pure helpers up to whole matches played with a mouse.
 * The first tests call the letterbox, text wrapping, sound conversion, PNG and link code directly.
 * The middle ones use an offscreen window: they draw a scene or a render list, capture it to a
 * PNG, load that and compare single pixels, or push mouse and key events and poll them back. The
 * last ones need a real display and run the game's own screens. Wherever SDL cannot provide a
 * device, the fixture skips the test, and an engine is destroyed before the backend it draws with.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/GameSetup.h"
#include "match/FootBallScript.h"
#include "match/GameManager.h"
#include "match/PlayerScript.h"
#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/PngEncoder.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlPicture.h"
#include "platform/backend/sdl/SdlSystem.h"
#include "platform/backend/shared/TextWrap.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformComponents.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;

// ---- pure parts: no video needed ----

TEST(Letterbox, MapsWindowPointsOntoTheReferenceScreen) {
    struct Case {
        int width, height;
        Vec2 window, reference;
    };
    // The scale is the smaller of width / 720 and height / 1280, and the picture is centred. For
    // 900 x 800 it is 0.625, so the picture is 450 wide with 225 left on each side; a point at x =
    // 100 gives (100 - 225) / 0.625 = -200, which is held at 0. For 1280 x 720 it is 0.5625: a
    // picture 405 wide. A window without size answers with the centre of the screen.
    const Case cases[] = {
        {720, 1280, {0, 0}, {0, 0}},
        {720, 1280, {360, 640}, {360, 640}},
        {450, 800, {225, 400}, {360, 640}},  // the default window: 0.625
        {450, 800, {450, 800}, {720, 1280}},
        {900, 800, {225, 0}, {0, 0}},  // bars left and right, 225 px each
        {900, 800, {675, 800}, {720, 1280}},
        {900, 800, {100, 400}, {0, 640}},   // in the left bar: onto the edge
        {720, 2000, {360, 360}, {360, 0}},  // bars above and below, 360 px each
        {720, 2000, {360, 1980}, {360, 1280}},
        {1280, 720, {640, 360}, {360, 640}},  // landscape: a narrow picture in the middle
        {0, 0, {10, 10}, {360, 640}},         // minimised: no division by zero
    };
    for (const Case& c : cases) {
        const Letterbox box(c.width, c.height);
        const Vec2 got = box.ToReference(c.window);
        EXPECT_NEAR(got.x, c.reference.x, 1.0f) << c.width << "x" << c.height;
        EXPECT_NEAR(got.y, c.reference.y, 1.0f) << c.width << "x" << c.height;
        // A minimised window has scale 0 and no way back to window points, so the round trip is
        // checked just for real sizes. The viewport must also stay inside the window after its
        // edges are rounded to whole pixels.
        if (box.Scale() > 0.0f) {
            const Vec2 back = box.ToWindow(c.reference);
            EXPECT_NEAR(box.ToReference(back).x, c.reference.x, 1.0f);
            EXPECT_LE(box.ViewportX() + box.ViewportWidth(), c.width);
            EXPECT_LE(box.ViewportY() + box.ViewportHeight(), c.height);
        }
    }
}

TEST(TextWrap, BreaksAtSpacesNewlinesAndInsideOverlongWords) {
    // Every character (not byte) is 10 px wide.
    const TextWrap::Measure measure = [](std::string_view s) {
        int chars = 0;
        for (unsigned char c : s) chars += (c & 0xc0) != 0x80;
        return chars * 10;
    };
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    // A line may fill the width exactly: 11 characters are 110 px and fit 110 but not 100. Width 0
    // turns wrapping off. Spaces inside a line are kept, but those at a break vanish, so "ab   cd"
    // becomes "ab" and "cd". A word wider than the box is cut at 8 characters for 80 px, and the
    // last row shows that such a cut never splits a two-byte character.
    const std::vector<Case> cases = {
        {"hello world", 110, {"hello world"}},
        {"hello world", 100, {"hello", "world"}},
        {"hello world", 0, {"hello world"}},
        {"one  two", 200, {"one  two"}},
        {"POR   vs   NGA", 140, {"POR   vs   NGA"}},
        {"ab   cd", 40, {"ab", "cd"}},
        {"a\nb c", 200, {"a", "b c"}},
        {"a\n\nb", 200, {"a", "", "b"}},
        {"", 100, {""}},
        {"abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
        {"go /data/kickvale_winss", 80, {"go", "/data/ki", "ckvale_w", "inss"}},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 20, {"\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextWrap::Lines(c.text, c.width, measure), c.lines) << '"' << c.text << '"';
    }
}

TEST(TextWrap, FitsALabelOnOneLineAtTheLargestSizeThatFitsDownToTheSmallest) {
    // About 0.6 of the size per character, and odd sizes 6 px wider, as hinting may make them.
    const TextWrap::MeasureAt measure = [](int size, std::string_view s) {
        return static_cast<int>(s.size()) * size * 3 / 5 + (size % 2 != 0 ? 6 : 0);
    };
    struct Case {
        const char* text;
        int width;
        int size;
        int minSize;
        int fitted;
    };
    // For the 11 letters of "Netherlands", size 23 measures 151 + 6 = 157, size 22 is 145 and size
    // 21 is 138 + 6 = 144, all over 140, so the answer is 20 with 132. At width 50 even size 16
    // needs 105, and the smallest size is returned anyway. In the last row the wider line "Playoff
    // for" is 118 at size 18 and 131 at 19.
    const Case cases[] = {
        {"Netherlands", 200, 23, 16, 23},             // fits as it is
        {"Netherlands", 140, 23, 16, 20},             // 21 would be 144 wide
        {"Netherlands", 50, 23, 16, 16},              // no size fits: the smallest, wrapped
        {"Netherlands", 140, 23, 0, 23},              // not asked to shrink
        {"Netherlands", 140, 23, 23, 23},             // nothing between
        {"Netherlands", 0, 23, 16, 23},               // no box
        {"Playoff for\n3rd place", 120, 30, 12, 18},  // the wider line decides
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextWrap::FitSize(c.text, c.width, c.size, c.minSize, measure), c.fitted)
            << c.text << " in " << c.width;
    }
}

TEST(SdlAudio, ConvertsMonoFloatClipsToTheMixersFrames) {
    const std::vector<float> ramp = {0.0f, 0.5f, 1.0f, -1.0f};
    struct Case {
        int from, to, channels;
        float pitch;
        std::vector<std::int16_t> expected;
    };
    // Samples are scaled by 32767 and rounded, so 0.5 becomes 16384 and -1 becomes -32767, not
    // -32768. With two channels each sample is written twice. Doubling the rate puts a midpoint
    // between neighbours, such as 8192 between 0 and 16384, and the position past the last sample
    // repeats it. Pitch 2 reads samples 0 and 2 and skips the others.
    const std::vector<Case> cases = {
        {44100, 44100, 1, 1.0f, {0, 16384, 32767, -32767}},
        {44100, 44100, 2, 1.0f, {0, 0, 16384, 16384, 32767, 32767, -32767, -32767}},
        {22050, 44100, 1, 1.0f, {0, 8192, 16384, 24575, 32767, 0, -32767, -32767}},
        {44100, 44100, 1, 2.0f, {0, 32767}},  // an octave up: half as long
        {44100, 44100, 1, 0.0f, {}},          // no pitch: nothing rather than a division by zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlAudio::Convert(ramp, c.from, c.to, c.channels, c.pitch), c.expected)
            << c.from << " to " << c.to << " x" << c.channels << " pitch " << c.pitch;
    }
    // Values beyond full volume are held at the limits. Converting them without that would
    // overflow 16 bits and wrap round to the opposite sign.
    const std::vector<float> loud = {2.0f, -3.0f};
    EXPECT_EQ(SdlAudio::Convert(loud, 44100, 44100, 1, 1.0f),
              (std::vector<std::int16_t>{32767, -32767}));
}

TEST(PngEncoder, WritesWhatSdlImageReadsBackPixelForPixel) {
    // Channels and alphas that differ, so any swap or loss shows; rows padded as SDL pads.
    constexpr int kWidth = 3;
    // In bytes: 16 is room for 4 pixels of 4 bytes, while the picture uses 3. An encoder that
    // steps by width instead of pitch would start row 1 at the padding pixel.
    constexpr int kPitch = 16;
    // Each pixel is 0xAARRGGBB. The third pixel is fully transparent yet has green in it, so an
    // encoder that multiplies colour by alpha or clears hidden pixels would be caught.
    const std::uint32_t rows[2][kPitch / 4] = {{0xff102030u, 0x80ff0000u, 0x0000ff00u, 0},
                                               {0x400000ffu, 0xfffefdfcu, 0x01020304u, 0}};
    const std::string png = PngEncoder::Encode(&rows[0][0], kWidth, 2, kPitch);
    ASSERT_FALSE(png.empty());
    const auto path = std::filesystem::temp_directory_path() / "kickvale-png-test.png";
    std::ofstream(path, std::ios::binary)
        .write(png.data(), static_cast<std::streamsize>(png.size()));
    // The file is read into memory here, which is why it can be deleted before the pixels are
    // compared.
    SdlPicture picture;
    ASSERT_TRUE(SdlPicture::Load(path.string(), picture));
    std::filesystem::remove(path);
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t p = rows[y][x];
            const SdlPicture::Pixel& got = picture.At(x, y);
            EXPECT_EQ(got.a, p >> 24) << x << "," << y;
            EXPECT_EQ(got.r, (p >> 16) & 0xff) << x << "," << y;
            EXPECT_EQ(got.g, (p >> 8) & 0xff) << x << "," << y;
            EXPECT_EQ(got.b, p & 0xff) << x << "," << y;
        }
    }
    // A picture without width gives an empty string, the same result callers test for with empty()
    // above.
    EXPECT_TRUE(PngEncoder::Encode(&rows[0][0], 0, 2, kPitch).empty());
}

// SDL's dummy driver takes sound and plays it nowhere, so the mixer runs without a sound card.
class SdlAudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // The hint must be set before the SdlAudio is created, because SDL picks its driver when
        // sound is opened.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        audio_ = std::make_unique<SdlAudio>(true);
        if (!audio_->IsOpen()) GTEST_SKIP() << "no dummy sound driver";
    }
    // A null value takes the hint back, so later tests choose their sound driver as usual.
    void TearDown() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr); }

    // A clip of seconds of a quiet tone, made only when played; counts its makings.
    AudioClip ClipToMake(float seconds, int& made, std::thread::id& madeOn) {
        AudioClip clip;
        clip.name = "tone";
        clip.length = seconds;
        // The length is captured by copy, but made and madeOn by reference, so the test's
        // variables have to outlive the making. They are written on whichever thread runs this, so
        // a test reads them after WaitForMaking. The samples are mono at 44100 a second: 0.5 s
        // gives 22050 of them.
        clip.make = [seconds, &made, &madeOn] {
            ++made;
            madeOn = std::this_thread::get_id();
            return std::vector<float>(static_cast<std::size_t>(seconds * 44100.0f), 0.25f);
        };
        return clip;
    }
    // Pumps until nothing is being made, for at most a few seconds.
    void WaitForMaking() {
        // At most 500 rounds of 5 ms, about 2.5 seconds of sleep, so a clip that never finishes
        // ends in a failed check and not in a hung test. Pumping inside the loop lets finished
        // clips be taken over by the audio object.
        for (int i = 0; i < 500 && audio_->Making() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            audio_->Pump();
        }
        // One more pump for the case where nothing was pending on entry and the loop never ran.
        audio_->Pump();
    }

    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioDevice, MakesAClipOnceOffTheMainThreadWhenItFirstPlays) {
    int made = 0;
    std::thread::id madeOn;
    const AudioClip clip = ClipToMake(0.5f, made, madeOn);
    // Building the clip must cost nothing: its maker has not run yet.
    EXPECT_EQ(made, 0);
    audio_->Play(1, clip, 1.0f, 1.0f, false, 0.0f);
    WaitForMaking();
    audio_->Play(2, clip, 1.0f, 1.0f, false, 0.0f);
    audio_->Play(3, clip, 1.0f, 1.1f, false, 0.0f);  // a short clip keeps its source for pitches
    WaitForMaking();
    // Three plays at two pitches share one making. The second play starts after the first is
    // finished, so it can find the samples already there.
    EXPECT_EQ(made, 1);
    EXPECT_NE(madeOn, std::this_thread::get_id());
}

TEST_F(SdlAudioDevice, HoldsALongClipOnlyAsItPlays) {
    int made = 0;
    std::thread::id madeOn;
    const AudioClip clip = ClipToMake(3.0f, made, madeOn);
    audio_->Play(1, clip, 1.0f, 1.0f, true, 0.0f);
    WaitForMaking();
    // Mono 16-bit at the clip's own rate: two bytes a sample, no float copy beside it.
    const std::size_t frames = static_cast<std::size_t>(3.0f * 44100.0f);
    // Three seconds are 132300 samples, or 264600 bytes at 16 bits, plus 64 bytes of slack.
    // Keeping the float samples as well would add 529200 bytes and break the limit.
    EXPECT_LE(audio_->HeldBytes(), frames * 2 + 64);
    // Another pitch needs the source again: made once more, not kept since.
    audio_->Play(2, clip, 1.0f, 1.5f, false, 0.0f);
    WaitForMaking();
    EXPECT_EQ(made, 2);
    // At pitch 1.5 the clip shrinks to 132300 / 1.5 = 88200 samples, or 176400 bytes, which is
    // frames * 4 / 3. Both converted versions may be held, but no source beside them.
    EXPECT_LE(audio_->HeldBytes(), frames * 2 + frames * 4 / 3 + 64);
}

TEST(SdlSystem, OpensOnlyWhatIsPlainlyALink) {
    struct Case {
        const char* url;
        bool openable;
    };
    // A link needs a scheme that starts with a letter, a colon, something after it, and no blank
    // or line break anywhere. The refused rows break these one at a time: a leading dash, a space,
    // a newline, nothing after the colon, no scheme, a digit in front, and no colon at all.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.kickvale", true},
        {"market://details?id=com.kickvale", true},
        {"mailto:team@kickvale.example", true},
        {"--help", false},  // would be an option of xdg-open
        {"-https://x", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"https:", false},
        {"://x", false},
        {"1http://x", false},
        {"no link", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlSystem::IsOpenableLink(c.url), c.openable) << c.url;
    }
}

// ---- drawing and input through SDL's offscreen video driver ----

struct Rgb {
    int r, g, b;
};

// Each channel may be off by the tolerance, which absorbs rounding and the drawing driver's
// blending. Alpha is not compared, so this judges visible colour alone.
bool Near(const SdlPicture::Pixel& p, Rgb c, int tolerance = 10) {
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
           std::abs(p.b - c.b) <= tolerance;
}

std::string Describe(const SdlPicture::Pixel& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
           ")";
}

// A dark green that is neither black nor any colour the tests draw, so a pixel with this value
// means that the camera cleared the spot and nothing was painted over it.
constexpr Rgb kBackground{20, 40, 20};

// Gives each test its own data folder, an offscreen window and an engine, with helpers to build a
// scene in code. Captures go to a file and are read back, so the checks cover the whole way from
// scene to picture. SetUp opens the window at 720 x 1280, where window, reference and picture
// pixels coincide; a test that wants bars calls Open again with another size.
class SdlOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "kickvale-sdl-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so it needs the string's own
        // writable data, and the folder name is then unique to this test.
        dir_ = fs::path(mkdtemp(pattern.data()));
        fs::create_directories(dir_ / "sprites" / "test");
        fs::create_directories(dir_ / "scenes");
        // Links to the real flags, so the flag test draws the game's own art, while made-up
        // sprites stay in the temporary folder and cannot end up among the assets.
        fs::create_directory_symlink(std::string(KICKVALE_ASSETS_DIR) + "/sprites/flags",
                                     dir_ / "sprites" / "flags");
        std::ofstream(dir_ / "sprites" / "test" / "white.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
            << R"(<rect width="100" height="100" fill="#ffffff"/></svg>)";
        Open(720, 1280);
    }
    void TearDown() override {
        // The engine holds a reference to the backend, so it has to go first. The error code form
        // of remove_all keeps a failed clean-up from throwing out of TearDown.
        engine_.reset();
        backend_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // A fresh offscreen window of the given size; the test is skipped without a video driver.
    void Open(int width, int height) {
        // Releases the old pair in the same order as TearDown, so there is never an engine left
        // pointing at a closed window.
        engine_.reset();
        backend_.reset();
        SdlBackendOptions options;
        options.dataFolder = dir_.string();
        options.offscreen = true;
        options.width = width;
        options.height = height;
        std::string error;
        backend_ = SdlBackend::Create(options, error);
        // A skip leaves just this function, with backend_ null. SetUp has nothing to do after it,
        // but a test that calls Open itself has to look at backend_ before going on.
        if (!backend_) GTEST_SKIP() << "no offscreen video: " << error;
        engine_ = std::make_unique<Engine>(*backend_, EngineConfig{dir_.string(), ""});
        RegisterPlatformComponents(engine_->Components());
    }

    SceneObject* AddCamera() {
        SceneObject* object = engine_->CreateObject("Camera");
        object->tag = "MainCamera";
        auto* camera = object->AddComponent<Camera>();
        camera->backgroundColor = {kBackground.r / 255.0f, kBackground.g / 255.0f,
                                   kBackground.b / 255.0f, 1.0f};
        return object;
    }

    SpriteRenderer* AddSprite(const std::string& sprite, Vec3 at, Color color) {
        SceneObject* object = engine_->CreateObject(sprite);
        object->transform.SetLocalPosition(at);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        // The sprite is looked up in the engine's library by name, so its file must be known there
        // when this is called. A world unit is 100 px here, which makes the 100 x 100 test sprite
        // one unit wide.
        renderer->sprite = Sprite(engine_->Sprites().Find(sprite));
        renderer->color = color;
        return renderer;
    }

    SceneObject* CanvasObject() {
        // One canvas serves all labels and images of a test: the first call makes it and later
        // calls find it again by name.
        if (SceneObject* canvas = engine_->Find("Canvas")) return canvas;
        SceneObject* canvas = engine_->CreateObject("Canvas");
        canvas->AddComponent<kickvale::Canvas>();
        return canvas;
    }

    Text* AddText(const std::string& text, Vec2 at, Vec2 box, float fontSize,
                  const std::string& alignment) {
        SceneObject* object = engine_->CreateObject(text, CanvasObject());
        object->transform.SetLocalPosition({at.x, at.y, 0.0f});
        auto* label = object->AddComponent<Text>();
        label->text = text;
        label->size = box;
        label->fontSize = fontSize;
        label->alignment = alignment;
        // Pure yellow, the colour the text tests search for. It is far from the background in red
        // and green and low in blue, so letters can be picked out pixel by pixel.
        label->color = {1.0f, 1.0f, 0.0f, 1.0f};
        return label;
    }

    // One frame, then the game's picture of it.
    SdlPicture Capture() {
        // The frame is complete when Frame returns, so the capture that follows is written at once
        // and can be loaded straight away.
        engine_->Frame(1.0f / 60.0f);
        return Picture(false);
    }
    SdlPicture Picture(bool window) {
        const std::string path = (dir_ / "capture.png").string();
        // Removes the previous picture, so a capture that silently writes nothing makes the load
        // fail instead of handing back an old image. The argument chooses the window with its
        // overlays or the game's picture alone.
        fs::remove(path);
        EXPECT_TRUE(window ? backend_->CaptureWindow(path) : backend_->CaptureScreen(path));
        SdlPicture picture;
        EXPECT_TRUE(SdlPicture::Load(path, picture));
        return picture;
    }

    // A frame of input as the engine would take it, with an empty picture.
    InputState Poll() {
        InputState input;
        // The order matches one engine frame: input is taken, service callbacks are delivered,
        // then a picture is presented. Presenting also ends the frame, which the capture and
        // notice tests depend on.
        backend_->PollInput(input);
        backend_->PumpServiceEvents();
        backend_->Present(empty_);
        return input;
    }
    void Click(Vec2 reference) {
        // Takes reference coordinates and turns them into window points, as a real mouse would
        // report them. Both the press and the release are queued at once, so a test needs two
        // polls to see the whole click.
        const Vec2 at = backend_->WindowLetterbox().ToWindow(reference);
        backend_->PushMouseButton(at.x, at.y, true);
        backend_->PushMouseButton(at.x, at.y, false);
    }

    fs::path dir_;
    const RenderList empty_;  // outlives the backend, which keeps the list it drew last
    // Stands before engine_, so that if the members are destroyed without TearDown the engine
    // still goes first.
    std::unique_ptr<SdlBackend> backend_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(SdlOffscreen, DrawsSpritesWithTintRotationAndFlip) {
    AddCamera();  // 100 px per world unit; the world's origin at the screen's centre
    AddSprite("test/white", {-2.0f, 4.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});  // at (160, 240)
    AddSprite("flags/fra", {1.5f, 4.0f, 0.0f}, {});                          // at (510, 240)
    AddSprite("flags/fra", {1.5f, 1.5f, 0.0f}, {})->flipX = true;            // at (510, 490)
    // A green bar turned 45 degrees counter-clockwise, centred at (160, 490).
    SpriteRenderer* bar = AddSprite("test/white", {-2.0f, 1.5f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    bar->size = {2.0f, 0.2f};
    bar->Object().transform.SetLocalRotation(45.0f);
    SceneObject* box = engine_->CreateObject("Box", CanvasObject());
    // Canvas y points up and screen y points down, so -450 becomes 640 + 450. The image is 100 px
    // high and ends at 1140, which leaves the probe at 1160 on bare background.
    box->transform.SetLocalPosition({0.0f, -450.0f, 0.0f});  // at (360, 1090)
    auto* image = box->AddComponent<Image>();
    image->size = {200.0f, 100.0f};
    image->color = {0.0f, 0.0f, 1.0f, 1.0f};

    const SdlPicture picture = Capture();
    ASSERT_EQ(picture.width, 720);
    ASSERT_EQ(picture.height, 1280);

    struct Probe {
        int x, y;
        Rgb expected;
        const char* what;
    };
    // The bar probes lie 45 px across and 45 px up or down from its centre, about 64 px along it
    // and within its half length of 100. Turning the wrong way would paint (205, 535) instead, so
    // that spot must stay background. The flipped flag must show its outer colours exchanged
    // against the one above it.
    const Probe probes[] = {
        {10, 10, kBackground, "camera background"},
        {160, 240, {255, 0, 0}, "white sprite tinted red"},
        {410, 240, {0, 35, 149}, "flag: blue on the left"},
        {510, 240, {255, 255, 255}, "flag: white in the middle"},
        {610, 240, {237, 41, 57}, "flag: red on the right"},
        {410, 490, {237, 41, 57}, "flipped flag: red on the left"},
        {610, 490, {0, 35, 149}, "flipped flag: blue on the right"},
        {205, 445, {0, 255, 0}, "turned bar: right end up"},
        {115, 535, {0, 255, 0}, "turned bar: left end down"},
        {205, 535, kBackground, "turned bar: not down to the right"},
        {360, 1090, {0, 0, 255}, "plain UI image"},
        {360, 1160, kBackground, "below the UI image"},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(Near(picture.At(p.x, p.y), p.expected))
            << p.what << " at " << p.x << "," << p.y << ": " << Describe(picture.At(p.x, p.y));
    }

    // Computes the variance of the brightness as the mean of the squares minus the square of the
    // mean. A picture of one flat colour gives 0, so the limit of 50 catches a nearly empty frame.
    double sum = 0.0;
    double squares = 0.0;
    for (const SdlPicture::Pixel& p : picture.pixels) {
        const double luma = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
        sum += luma;
        squares += luma * luma;
    }
    const double mean = sum / static_cast<double>(picture.pixels.size());
    EXPECT_GT(squares / static_cast<double>(picture.pixels.size()) - mean * mean, 50.0)
        << "the picture is nearly blank";
}

TEST_F(SdlOffscreen, ASecondCameraDrawsTheWorldSmallInsideItsViewportOnly) {
    AddCamera();
    AddSprite("test/white", {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});  // 1 x 1 at the centre
    // Far to the left, out of the main view; in the minimap it crosses the viewport's left edge.
    AddSprite("test/white", {-8.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f})->size = {4.0f, 1.0f};
    SceneObject* mini = engine_->CreateObject("Minimap");
    auto* camera = mini->AddComponent<Camera>();
    camera->viewportPosition = {0.75f, 0.0f};  // the top right corner: x 540 to 720, y 0 to 320
    camera->viewportSize = {0.25f, 0.25f};
    // Half the view height in world units: the viewport is 320 px high for 25.6 units, hence 12.5
    // px each. The camera looks at the origin, which falls on the viewport's centre at (630, 160).
    camera->orthographicSize = 12.8f;  // 12.5 pixels a unit
    camera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    const SdlPicture picture = Capture();
    struct Probe {
        int x, y;
        Rgb expected;
        const char* what;
    };
    // In the minimap the green sprite is centred at 630 - 8 * 12.5 = 530 and 50 px wide, from 505
    // to 555. The viewport starts at 540, so x = 545 is green while x = 530 keeps the main view's
    // background. The red square is 12.5 px high around y = 160, so y = 175 is already past it.
    const Probe probes[] = {
        {360, 640, {255, 0, 0}, "the main view"},
        {530, 160, kBackground, "the green sprite is clipped at the viewport's edge"},
        {545, 160, {0, 255, 0}, "the green sprite inside the viewport"},
        {600, 100, {0, 0, 255}, "the minimap's background"},
        {630, 160, {255, 0, 0}, "the red sprite, small"},
        {630, 175, {0, 0, 255}, "only 12 pixels high"},
        {630, 330, kBackground, "below the minimap"},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(Near(picture.At(p.x, p.y), p.expected))
            << p.what << " at " << p.x << "," << p.y << ": " << Describe(picture.At(p.x, p.y));
    }
}

TEST_F(SdlOffscreen, DrawsTrailsAndTurnedRectangles) {
    // This list goes straight to the backend without an engine or a scene, so the trail's points
    // and the bar's place are in screen pixels with y pointing down.
    RenderList list;
    list.clearColor = {kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f,
                       1.0f};
    DrawItem trail;
    trail.kind = DrawItem::Kind::Trail;
    trail.color = {1.0f, 1.0f, 1.0f, 1.0f};
    // Eleven points from x = 100 to x = 600, with widths falling from 40 to 10. A width is the
    // full thickness, so at the head the trail reaches 20 px to each side of y = 1000.
    for (int i = 0; i <= 10; ++i) {  // head at the left, 40 px wide, narrowing to the right
        trail.points.push_back({100.0f + 50.0f * static_cast<float>(i), 1000.0f});
        trail.widths.push_back(40.0f - 3.0f * static_cast<float>(i));
    }
    list.items.push_back(trail);
    DrawItem bar;  // 200 x 20, turned 45 degrees counter-clockwise about (360, 300)
    bar.kind = DrawItem::Kind::Rect;
    bar.center = {360.0f, 300.0f};
    bar.size = {200.0f, 20.0f};
    bar.rotation = 45.0f;
    bar.color = {1.0f, 0.0f, 0.0f, 1.0f};
    list.items.push_back(bar);
    backend_->Present(list);
    // The capture uses the list presented last, so it has to be still alive here.
    const SdlPicture picture = Picture(false);

    struct Probe {
        int x, y;
        bool painted;
        const char* what;
    };
    // At x = 105 the half width is just under 20, so 15 px below the line is painted and 30 px is
    // not. The bar's ends are probed 50 px across and 50 px up or down, about 71 px from its
    // centre and inside its half length of 100.
    const Probe probes[] = {
        {105, 1000, true, "trail head"},
        {105, 1015, true, "trail head, within its width"},
        {105, 1030, false, "trail head, beyond its width"},
        {350, 1000, true, "trail middle"},
        {700, 1000, false, "past the tail"},
        {410, 250, true, "bar: right end up"},
        {310, 350, true, "bar: left end down"},
        {410, 350, false, "bar: not down to the right"},
    };
    for (const Probe& p : probes) {
        // Painted means anything that differs from the background by more than 12 in some channel.
        // The trail gets paler along its length, so no fixed colour could be asked for.
        EXPECT_EQ(!Near(picture.At(p.x, p.y), kBackground, 12), p.painted)
            << p.what << " at " << p.x << "," << p.y << ": " << Describe(picture.At(p.x, p.y));
    }
    // The trail fades towards its tail.
    EXPECT_GT(picture.At(105, 1000).r, picture.At(500, 1000).r + 40);
}

TEST_F(SdlOffscreen, DrawsTextAlignedAndWrappedInsideItsBox) {
    AddCamera();
    struct Label {
        const char* text;
        float y;  // canvas pixels, up
        Vec2 box;
        float fontSize;
        const char* alignment;
    };
    // Screen bands: 240, 390, 540 and 890 (the wrapped one).
    const Label labels[] = {
        {"LEFT", 400.0f, {600.0f, 80.0f}, 48.0f, "left"},
        {"MIDDLE", 250.0f, {600.0f, 80.0f}, 48.0f, "center"},
        {"RIGHT", 100.0f, {600.0f, 80.0f}, 48.0f, "right"},
        {"one two three four five six", -250.0f, {240.0f, 400.0f}, 40.0f, "center"},
    };
    for (const Label& l : labels) AddText(l.text, {0.0f, l.y}, l.box, l.fontSize, l.alignment);
    const SdlPicture picture = Capture();

    struct Extent {
        int minX = 10000, maxX = -1, minY = 10000, maxY = -1;
        long count = 0;
        double sumY = 0.0;
    };
    // Strict on purpose: the soft edges of letters blend with the dark green and fall below 200,
    // so just the solid parts of the strokes are counted.
    const auto yellow = [](const SdlPicture::Pixel& p) {
        return p.r > 200 && p.g > 200 && p.b < 80;
    };
    // Scans the rows from top up to but not including bottom and collects the smallest rectangle
    // around the yellow pixels, their number and the sum of their rows. In a band without text the
    // count stays 0 and the limits keep their impossible starting values.
    const auto extentOf = [&](int top, int bottom) {
        Extent e;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (!yellow(picture.At(x, y))) continue;
                e.minX = std::min(e.minX, x);
                e.maxX = std::max(e.maxX, x);
                e.minY = std::min(e.minY, y);
                e.maxY = std::max(e.maxY, y);
                e.sumY += y;
                ++e.count;
            }
        }
        return e;
    };
    const Extent left = extentOf(190, 290);
    const Extent middle = extentOf(340, 440);
    const Extent right = extentOf(490, 590);
    const Extent wrapped = extentOf(660, 1120);
    // Requires real text in each band before going on, since the averages below divide by count.
    for (const Extent* e : {&left, &middle, &right, &wrapped}) ASSERT_GT(e->count, 200);

    EXPECT_NEAR(left.minX, 60, 8) << "left-aligned text starts at the box's left edge";
    EXPECT_NEAR((middle.minX + middle.maxX) / 2.0, 360.0, 6.0) << "centred text";
    EXPECT_NEAR(right.maxX, 660, 8) << "right-aligned text ends at the box's right edge";
    // Uses the mean row of all yellow pixels, not the middle of the extent, so the check follows
    // where the weight of the letters lies.
    EXPECT_NEAR(middle.sumY / middle.count, 390.0, 10.0) << "vertically centred in the box";

    EXPECT_GE(wrapped.minX, 240) << "wrapped text stays inside its 240 px box";
    EXPECT_LE(wrapped.maxX, 480);
    // The ink has to span more than 120 px at a font size of 40, which one or two lines cannot
    // reach.
    EXPECT_GT(wrapped.maxY - wrapped.minY, 3 * 40) << "wrapped onto at least three lines";
    EXPECT_NEAR(wrapped.sumY / wrapped.count, 890.0, 20.0) << "the block is centred";

    // Nothing yellow outside the four bands.
    EXPECT_EQ(extentOf(0, 180).count + extentOf(600, 650).count + extentOf(1130, 1280).count, 0);
}

TEST_F(SdlOffscreen, ShrinksALabelThatShouldStayOnOneLineUntilItFitsItsBox) {
    AddCamera();
    // 48 px bold, this is about 700 px wide; allowed down to 20 px it fits 400 px on one line.
    Text* title =
        AddText("Playoff for 3rd place", {0.0f, 300.0f}, {400.0f, 80.0f}, 48.0f, "center");
    title->bold = true;
    title->shrinkToFit = true;
    // Allowed only down to 40 px, it cannot fit 300 px and wraps at 40 px instead.
    Text* floor =
        AddText("Playoff for 3rd place", {0.0f, -200.0f}, {300.0f, 200.0f}, 48.0f, "center");
    floor->bold = true;
    floor->shrinkToFit = true;
    // Raises the floor for this label alone; the first one keeps the default smallest size.
    floor->minFontSize = 40.0f;
    const SdlPicture picture = Capture();
    // Clears its outputs at each call, so the same four variables serve both labels. If no yellow
    // is found, maxX stays -1 and minX 10000, and the range checks on the width and height below
    // fail.
    const auto extentOf = [&](int top, int bottom, int& minX, int& maxX, int& minY, int& maxY) {
        minX = minY = 10000;
        maxX = maxY = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const SdlPicture::Pixel& p = picture.At(x, y);
                if (p.r < 200 || p.g < 200 || p.b > 80) continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    };
    int minX, maxX, minY, maxY;
    // The title's centre is at row 640 - 300 = 340 and its 400 px box runs from 160 to 560. A
    // width over 340 shows that shrinking stopped near the largest size that fits, and a height
    // under 40 rules out a second line.
    extentOf(240, 440, minX, maxX, minY, maxY);
    EXPECT_GE(minX, 160) << "inside its 400 px box";
    EXPECT_LE(maxX, 560);
    EXPECT_GT(maxX - minX, 340) << "no smaller than it needs to be";
    EXPECT_LT(maxY - minY, 40) << "one line";
    // This label is centred at row 840 with a box from 210 to 510. Ink more than 80 px high at 40
    // px text means that it broke into lines instead of shrinking past its floor.
    extentOf(640, 1000, minX, maxX, minY, maxY);
    EXPECT_GE(minX, 210) << "wrapped inside its 300 px box";
    EXPECT_LE(maxX, 510);
    EXPECT_GT(maxY - minY, 2 * 40) << "on more than one line, at 40 px";
}

TEST_F(SdlOffscreen, CaptureAskedDuringAFrameShowsThatFrame) {
    const fs::path early = dir_ / "early.png";
    // With no frame presented so far there is nothing to save, so the call reports failure and
    // leaves no file behind.
    EXPECT_FALSE(backend_->CaptureScreen(early.string())) << "nothing has been drawn yet";
    EXPECT_FALSE(fs::exists(early));

    // One rectangle over the whole 720 x 1280 screen, so any pixel of a capture tells which list
    // it came from.
    const auto filled = [](Color color) {
        RenderList list;
        DrawItem item;
        item.kind = DrawItem::Kind::Rect;
        item.center = {360.0f, 640.0f};
        item.size = {720.0f, 1280.0f};
        item.color = color;
        list.items.push_back(item);
        return list;
    };
    // The backend keeps the list it was given until the next frame, as the engine's is kept.
    const RenderList red = filled({1.0f, 0.0f, 0.0f, 1.0f});
    const RenderList blue = filled({0.0f, 0.0f, 1.0f, 1.0f});
    backend_->Present(red);

    // As the winners screen does: the controls are hidden, then the capture is asked for, all
    // within one frame; the file must show that frame, not the one before.
    const fs::path path = dir_ / "kickvale_winss";
    InputState input;
    // Polling opens a frame and Present closes it. A capture asked for in between is only noted,
    // which is why the file must not exist until blue has been presented; a red picture would mean
    // that the previous frame was saved.
    backend_->PollInput(input);
    ASSERT_TRUE(backend_->CaptureScreen(path.string()));
    EXPECT_FALSE(fs::exists(path)) << "written before the frame was drawn";
    backend_->Present(blue);
    SdlPicture picture;
    // The name has no .png ending, as the game uses it, and the picture must load all the same.
    ASSERT_TRUE(SdlPicture::Load(path.string(), picture));
    EXPECT_TRUE(Near(picture.At(360, 640), {0, 0, 255})) << Describe(picture.At(360, 640));
    // No half-written file may stay beside the finished one.
    EXPECT_FALSE(fs::exists(path.string() + ".partial"));

    // Outside a frame it is written at once, from the last frame drawn.
    const fs::path now = dir_ / "now.png";
    ASSERT_TRUE(backend_->CaptureScreen(now.string()));
    ASSERT_TRUE(SdlPicture::Load(now.string(), picture));
    EXPECT_TRUE(Near(picture.At(10, 10), {0, 0, 255}));
}

TEST_F(SdlOffscreen, PointerReachesTheGameThroughTheLetterbox) {
    struct Case {
        int width, height;
        Vec2 window, reference;
    };
    // At 450 x 800 the scale is 0.625, so (45, 80) becomes (72, 128). At 900 x 800 the point x =
    // 50 lies in the 225 px bar and is held at 0. At 720 x 1600 there are bars of 160 above and
    // below, so y = 1440 is the picture's bottom edge, 1280.
    const Case cases[] = {
        {450, 800, {225, 400}, {360, 640}},    {450, 800, {45, 80}, {72, 128}},
        {900, 800, {225, 0}, {0, 0}},          {900, 800, {50, 400}, {0, 640}},  // in a bar
        {720, 1600, {360, 1440}, {360, 1280}},
    };
    for (const Case& c : cases) {
        Open(c.width, c.height);
        // Open skips when there is no video, but that returns from Open alone, so the loop has to
        // stop here before backend_ is used.
        if (!backend_) return;
        backend_->PushMouseButton(c.window.x, c.window.y, true);
        const InputState input = Poll();
        EXPECT_TRUE(input.pointerPressed);
        EXPECT_NEAR(input.pointerPosition.x, c.reference.x, 1.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(input.pointerPosition.y, c.reference.y, 1.5f) << c.width << "x" << c.height;
    }
}

TEST_F(SdlOffscreen, QuickClickGivesOneFrameDownAndOneUp) {
    // The press and the release are both waiting when the first poll comes. Applied together they
    // would leave the pointer up and the click unseen, so the release has to wait for the next
    // poll. The back key belongs to the first frame alone.
    Click({100.0f, 200.0f});
    backend_->PushBackKey();
    const InputState down = Poll();
    EXPECT_TRUE(down.pointerPressed);
    EXPECT_TRUE(down.pointerHeld);
    EXPECT_FALSE(down.pointerReleased);
    EXPECT_TRUE(down.backPressed);
    const InputState up = Poll();
    EXPECT_FALSE(up.pointerPressed);
    EXPECT_FALSE(up.pointerHeld);
    EXPECT_TRUE(up.pointerReleased);
    EXPECT_FALSE(up.backPressed);
    EXPECT_NEAR(up.pointerPosition.x, 100.0f, 1.0f);
    EXPECT_NEAR(up.pointerPosition.y, 200.0f, 1.0f);
}

// Writes each callback down as one line of text with its unit, so a test can compare both the
// order and the content of everything it was told. The failure message is left out because its
// wording is not checked.
struct AdRecorder : AdListener {
    std::vector<std::string> events;
    void OnAdUnitShowStart(const std::string& id) override { events.push_back("start " + id); }
    void OnAdUnitShowComplete(const std::string& id, AdShowCompletion state) override {
        events.push_back("complete " + id +
                         (state == AdShowCompletion::Completed ? " completed" : " skipped"));
    }
    void OnAdUnitShowFailure(const std::string& id, const std::string& kind,
                             const std::string&) override {
        events.push_back("failure " + id + " " + kind);
    }
};

TEST_F(SdlOffscreen, InterstitialCardHoldsThePointerUntilItsCloseControlIsClicked) {
    AdRecorder listener;
    auto alive = std::make_shared<int>(0);
    const Vec2 close = StandInAdverts::CloseControl().center;

    // The game holds the pointer when the card comes up: it is told the press ended.
    const Vec2 middle = backend_->WindowLetterbox().ToWindow({360.0f, 640.0f});
    backend_->PushMouseButton(middle.x, middle.y, true);
    EXPECT_TRUE(Poll().pointerHeld);
    // Shown while the button is down. The game must not be left believing that the pointer is held
    // under the card, so the next poll reports a release although the mouse has not been let go.
    backend_->Adverts().Show("Interstitial", listener, alive);
    InputState input = Poll();
    EXPECT_TRUE(input.pointerReleased);
    EXPECT_FALSE(input.pointerHeld);
    backend_->PushMouseButton(middle.x, middle.y, false);
    EXPECT_FALSE(Poll().pointerReleased) << "the game saw that press end once already";

    // Presses on the card, the back key included, never reach the game.
    Click({360.0f, 640.0f});
    backend_->PushBackKey();
    // Two frames, because a click needs one poll for the press and one for the release.
    for (int frame = 0; frame < 2; ++frame) {
        input = Poll();
        EXPECT_FALSE(input.pointerPressed || input.pointerReleased || input.pointerHeld ||
                     input.backPressed);
    }
    backend_->Adverts().Show("Second", listener, alive);
    Poll();
    // Just the refusal has arrived: the first card is up, yet its start is not reported until it
    // closes, as the list after the click shows. The refused unit must not close or replace the
    // card.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"failure Second ALREADY_SHOWING"}));
    listener.events.clear();
    EXPECT_TRUE(backend_->SdlAdvertService().CardShown());

    Click(close);
    // The press and the release of the close click take a poll each, and the callbacks are
    // delivered by the pump inside Poll.
    Poll();
    Poll();
    EXPECT_FALSE(backend_->SdlAdvertService().CardShown());
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"start Interstitial", "complete Interstitial completed"}));

    Click({360.0f, 640.0f});
    EXPECT_TRUE(Poll().pointerPressed) << "the game has the pointer back";
    // Takes the release of that click out of the queue, so it cannot mix with the next part.
    Poll();

    // A listener gone with its screen hears nothing.
    AdRecorder gone;
    auto goneAlive = std::make_shared<int>(0);
    backend_->Adverts().Show("Interstitial", gone, goneAlive);
    // Drops the sole owner of the token while the card is up, as happens when a screen is left.
    // The card must still close on a click, but the listener may no longer be called.
    goneAlive.reset();
    Click(close);
    Poll();
    Poll();
    Poll();
    EXPECT_FALSE(backend_->SdlAdvertService().CardShown());
    EXPECT_TRUE(gone.events.empty());
}

TEST_F(SdlOffscreen, BannerStripTakesPressesOnItAndStaysOutOfCaptures) {
    AddCamera();
    backend_->Banner().Show();
    engine_->Frame(1.0f / 60.0f);

    struct Case {
        Vec2 at;
        bool reachesGame;
    };
    // The strip's upper edge lies between rows 1170 and 1185. The second row probes near the left
    // side, to show that the strip covers more than its middle.
    const Case cases[] = {
        {{360.0f, 1250.0f}, false},
        {{10.0f, 1185.0f}, false},
        {{360.0f, 1170.0f}, true},
        {{360.0f, 200.0f}, true},
    };
    for (const Case& c : cases) {
        Click(c.at);
        // Both halves of the click are taken before the next case. A press on the strip must
        // swallow its release too, or the game would see a release without a press.
        const InputState down = Poll();
        const InputState up = Poll();
        EXPECT_EQ(down.pointerPressed, c.reachesGame) << c.at.x << "," << c.at.y;
        EXPECT_EQ(up.pointerReleased, c.reachesGame) << c.at.x << "," << c.at.y;
    }

    // The polls above presented an empty list, so the scene is drawn again before the pictures are
    // taken.
    engine_->Frame(1.0f / 60.0f);
    const SdlPicture window = Picture(true);
    const SdlPicture game = Picture(false);
    EXPECT_FALSE(Near(window.At(20, 1250), kBackground)) << "the strip is drawn in the window";
    EXPECT_TRUE(Near(game.At(20, 1250), kBackground)) << "the game's capture has no banner";

    backend_->Banner().Hide();
    Click({360.0f, 1250.0f});
    EXPECT_TRUE(Poll().pointerPressed) << "a hidden banner takes nothing";
}

// The notice counts presented frames, not time. After kNoticeFrames - 1 polls it must still be
// there, and exactly one more clears it. The file itself is never created here, since the notice
// just names it.
TEST_F(SdlOffscreen, ShareNoticeNamesTheFileThenGoesAway) {
    ShareRequest request;
    request.text = "I Won the Kickvale";
    request.filePath = (dir_ / "kickvale_winss").string();
    request.mimeType = "image/png";
    backend_->Share().Share(request);
    EXPECT_NE(backend_->SdlShare().Notice().find("kickvale_winss"), std::string::npos)
        << backend_->SdlShare().Notice();
    for (int frame = 0; frame < SdlShareSheet::kNoticeFrames - 1; ++frame) Poll();
    EXPECT_FALSE(backend_->SdlShare().Notice().empty());
    Poll();
    EXPECT_TRUE(backend_->SdlShare().Notice().empty());
}

TEST_F(SdlOffscreen, SpriteWhoseFileVanishedIsLoggedOnceAndSkipped) {
    AddCamera();
    // The copy has to exist while the sprite is looked up and is deleted before the first frame,
    // so the failure happens when the sprite is first drawn, not when it is found.
    fs::copy_file(dir_ / "sprites" / "test" / "white.svg", dir_ / "sprites" / "test" / "gone.svg");
    AddSprite("test/gone", {0.0f, 0.0f, 0.0f}, {});
    AddSprite("test/white", {2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    fs::remove(dir_ / "sprites" / "test" / "gone.svg");  // known to the library, then lost

    // Empties the log so that the count covers just the drawing. Two frames follow, one here and
    // one in Capture, so a message repeated per frame would be counted twice.
    Log::Clear();
    engine_->Frame(1.0f / 60.0f);
    const SdlPicture picture = Capture();
    int mentions = 0;
    for (std::size_t i = 0; i < Log::LineCount(); ++i) {
        if (const std::string* line = Log::LineAt(i);
            line && line->find("gone") != std::string::npos) {
            ++mentions;
        }
    }
    EXPECT_EQ(mentions, 1);
    EXPECT_TRUE(Near(picture.At(360, 640), kBackground)) << Describe(picture.At(360, 640));
    EXPECT_TRUE(Near(picture.At(560, 640), {255, 0, 0})) << "the rest of the frame is drawn";
}

TEST_F(SdlOffscreen, RecolouredSpritesDrawTheirOwnColoursNotTheirTemplates) {
    AddCamera();
    std::ofstream(dir_ / "sprites" / "test" / "template.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
        << R"(<rect width="100" height="100" fill="#ff00ff"/></svg>)";
    std::string error;
    // Makes a new sprite from the template with magenta replaced by another colour. The two share
    // a source file, so a picture cached by file and size alone would show the first colour for
    // all of them.
    ASSERT_TRUE(engine_->Sprites().AddRecoloured("test/red", "test/template",
                                                 {{"#ff00ff", "#ff0000"}}, error))
        << error;
    ASSERT_TRUE(engine_->Sprites().AddRecoloured("test/blue", "test/template",
                                                 {{"#ff00ff", "#0000ff"}}, error))
        << error;
    // Drawn at one size, so only the sprite tells their rasters apart.
    AddSprite("test/template", {-2.0f, 0.0f, 0.0f}, {});
    AddSprite("test/red", {0.0f, 0.0f, 0.0f}, {});
    AddSprite("test/blue", {2.0f, 0.0f, 0.0f}, {});
    // A tint multiplies channel by channel: blue (0, 0, 1) times green (0, 1, 0) is black. Black
    // therefore shows that the tint was applied to the recoloured picture and not to the magenta
    // template, which would also give black, while the untinted sprites tell those two apart.
    AddSprite("test/blue", {2.0f, -2.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f});  // tinted: black

    const SdlPicture picture = Capture();
    EXPECT_TRUE(Near(picture.At(160, 640), {255, 0, 255})) << Describe(picture.At(160, 640));
    EXPECT_TRUE(Near(picture.At(360, 640), {255, 0, 0})) << Describe(picture.At(360, 640));
    EXPECT_TRUE(Near(picture.At(560, 640), {0, 0, 255})) << Describe(picture.At(560, 640));
    EXPECT_TRUE(Near(picture.At(560, 840), {0, 0, 0})) << Describe(picture.At(560, 840));
}

// ---- the program's offscreen pictures ----

TEST(DesktopScreenshot, PicturesAScreenAfterItsSecondsAndRefusesHalfCommands) {
    Log::SetEcho(false);
    {
        // Tries an offscreen backend just to learn whether this machine has one. The scope closes
        // it again before App::Run opens its own.
        SdlBackendOptions probe;
        probe.offscreen = true;
        std::string error;
        if (!SdlBackend::Create(probe, error)) GTEST_SKIP() << "no offscreen video: " << error;
    }
    std::string pattern = (fs::temp_directory_path() / "kickvale-shot-XXXXXX").string();
    const fs::path dir(mkdtemp(pattern.data()));
    // A red square shows half a second in.
    std::ofstream(dir / "Shot.json") << R"({"format": 1, "objects": [
        {"name": "Main Camera", "tag": "MainCamera",
         "components": [{"type": "Camera", "backgroundColor": "#204020"}]},
        {"name": "Timer", "components": [
          {"type": "DelayedCall", "delay": 0.5, "action": "Timer#Activator.Show"},
          {"type": "Activator", "target": "Canvas/Late"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Late", "active": false,
           "components": [{"type": "Image", "size": [200, 200], "color": "#ff0000"}]}]}]})";
    const std::string png = (dir / "shot.png").string();
    const auto run = [&](std::vector<std::string> args) {
        // Adds the folder with the test's scene to each command line. The arguments are taken by
        // value, so the table row stays as written for the message below.
        args.insert(args.end(), {"--scenes", dir.string()});
        std::ostringstream out;
        std::ostringstream err;
        const int code = App::Run(args, out, err);
        return std::make_pair(code, err.str());
    };

    struct Case {
        std::vector<std::string> args;
        int code;
        bool red;  // the square is in the picture
    };
    // Code 2 stands for a command line that does not make sense, such as a picture without a file
    // or combined with --check, and code 1 for a screen that cannot be loaded. The square appears
    // at 0.5 s, so the default of one second shows it and 0.25 s does not.
    const std::vector<Case> cases = {
        {{"--screenshot", "Shot", "--out", png}, 0, true},  // one second by default
        {{"--screenshot", "Shot", "--out", png, "--seconds", "0.25"}, 0, false},
        {{"--screenshot", "Shot"}, 2, false},
        {{"--out", png}, 2, false},
        {{"--screenshot", "Shot", "--out", png, "--check"}, 2, false},
        {{"--screenshot", "Missing", "--out", png}, 1, false},
    };
    for (const Case& c : cases) {
        // Removes the picture of the case before, otherwise a refused command would seem to have
        // drawn one.
        fs::remove(png);
        const auto [code, err] = run(c.args);
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        ASSERT_EQ(code, c.code) << line << "\n" << err;
        SdlPicture picture;
        // A picture must exist exactly when the command succeeded, so the load is expected to fail
        // for codes 1 and 2.
        EXPECT_EQ(SdlPicture::Load(png, picture), c.code == 0) << line;
        if (c.code != 0) continue;
        EXPECT_EQ(picture.width, 720);
        EXPECT_EQ(picture.height, 1280);
        EXPECT_TRUE(Near(picture.At(10, 10), {0x20, 0x40, 0x20})) << line;
        EXPECT_EQ(Near(picture.At(360, 640), {255, 0, 0}), c.red) << line;
    }
    fs::remove_all(dir);
}

// A picture of the results screen plays the screen on a copy of the career: the match it
// records never reaches the player's store, and nothing in the data folder changes.
TEST(DesktopScreenshot, ReadsTheCareerButNeverChangesIt) {
    Log::SetEcho(false);
    {
        SdlBackendOptions probe;
        probe.offscreen = true;
        std::string error;
        if (!SdlBackend::Create(probe, error)) GTEST_SKIP() << "no offscreen video: " << error;
    }
    std::string pattern = (fs::temp_directory_path() / "kickvale-career-shot-XXXXXX").string();
    const fs::path dir(mkdtemp(pattern.data()));
    const fs::path data = dir / "data";
    {
        // The scope closes this store before the program opens the same file.
        SettingsStore career((data / "settings.db").string());
        career.SetInt("playercreated", 1);
        career.SetInt("playerteamid", 6);
        ASSERT_TRUE(career.Save());
    }
    // Lists names with sizes, so a new file, a leftover temporary one or a grown database shows up
    // as a difference. A change that keeps the size is caught by the dump at the end.
    auto files = [&] {
        std::vector<std::pair<std::string, std::uintmax_t>> found;
        for (const auto& entry : fs::directory_iterator(data)) {
            found.emplace_back(entry.path().filename().string(), entry.file_size());
        }
        return found;
    };
    const auto before = files();
    std::ostringstream out;
    std::ostringstream err;
    const std::string png = (dir / "results.png").string();
    // The results screen gets 0.1 s to run, so its own code is played and not just drawn once.
    ASSERT_EQ(App::Run({"--screenshot", "MatchResultsScreen", "--out", png, "--data-dir",
                        data.string(), "--seconds", "0.1"},
                       out, err),
              0)
        << err.str();
    EXPECT_EQ(files(), before);
    SettingsStore career((data / "settings.db").string());
    // Compares the complete contents, so an added key, such as a count of matches played, fails
    // the test as surely as a changed one.
    EXPECT_EQ(career.Dump(), (std::vector<std::pair<std::string, std::string>>{
                                 {"playercreated", "1"}, {"playerteamid", "6"}}));
    fs::remove_all(dir);
}

// Without a display SDL falls back to drawing into memory; the game must not play on unseen.
// SDL_VIDEODRIVER=offscreen stands for that fallback on any machine.
TEST(DesktopWindow, WithoutADisplaySaysSoAndSuggestsHeadless) {
    Log::SetEcho(false);
    std::string pattern = (fs::temp_directory_path() / "kickvale-no-display-XXXXXX").string();
    const fs::path dir(mkdtemp(pattern.data()));
    // The variable belongs to the whole process, so it is removed right after the run and before
    // any check, and later tests do not inherit it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::ostringstream out;
    std::ostringstream err;
    // Started like a normal desktop game, with neither --headless nor --screenshot, so drawing
    // where nobody can see it has to count as an error: code 1 and a hint.
    const int code = App::Run({"--data-dir", dir.string()}, out, err);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("no display"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("--headless"), std::string::npos) << err.str();
    fs::remove_all(dir);
}

// ---- a real window: run under Xvfb (the sdl_window_xvfb test) ----

class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Either variable will do, one for X11 and one for Wayland. This comes before dir is set,
        // so TearDown finds an empty path after such a skip.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            GTEST_SKIP() << "no display; run under xvfb-run";
        }
        Log::SetEcho(false);
        dir = fs::temp_directory_path() / "kickvale-sdl-window";
        fs::create_directories(dir);
        // Offscreen is left at its default and no size is given, so this opens the window a player
        // would get.
        SdlBackendOptions options;
        options.dataFolder = dir.string();
        std::string error;
        backend = SdlBackend::Create(options, error);
        if (!backend) GTEST_SKIP() << error;
    }
    void TearDown() override {
        backend.reset();
        // The path is empty when SetUp skipped early, and then there is nothing to remove.
        if (!dir.empty()) fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlWindow, OpensAResizablePortraitWindowAndDrawsIntoIt) {
    EXPECT_FALSE(backend->RendererName().empty());
    const Letterbox box = backend->WindowLetterbox();
    EXPECT_NEAR(box.Scale(), 450.0f / 720.0f, 0.01f);

    RenderList list;
    list.clearColor = {0.0f, 0.5f, 0.0f, 1.0f};
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.text = "Kickvale";
    text.center = {360.0f, 640.0f};
    text.size = {600.0f, 100.0f};
    text.fontSize = 64.0f;
    list.items.push_back(text);
    InputState input;
    // A full frame by hand: poll, then present. The capture comes after it and is therefore
    // written at once.
    backend->PollInput(input);
    backend->Present(list);
    const fs::path path = dir / "window.png";
    ASSERT_TRUE(backend->CaptureScreen(path.string()));
    SdlPicture picture;
    ASSERT_TRUE(SdlPicture::Load(path.string(), picture));
    // Half of 255 is 127.5, which rounds to 128.
    EXPECT_TRUE(Near(picture.At(10, 10), {0, 128, 0}));
    int white = 0;
    // Walks the middle row across the text's 600 px box and counts nearly white pixels, each true
    // adding 1. The item's colour was not set, so this relies on the default being white.
    for (int x = 60; x < 660; ++x) white += Near(picture.At(x, 640), {255, 255, 255}, 40);
    EXPECT_GT(white, 10) << "the text shows";
}

TEST_F(SdlWindow, ClickingNewGameOnTheMenuOpensTeamSelection) {
    // A local engine: it ends before TearDown closes the window it draws into.
    EngineConfig config;
    config.assetsDir = KICKVALE_ASSETS_DIR;
    Engine engine(*backend, config);
    GameSetup::Prepare(engine);
    ASSERT_TRUE(engine.LoadScreenNow("MenuScreen"));
    for (int i = 0; i < 15; ++i) engine.Frame(1.0f / 60.0f);  // past the new screen's press guard

    SceneObject* newGame = engine.FindByName("NewGameButton");
    ASSERT_NE(newGame, nullptr);
    const Bounds rect = newGame->GetComponent<Button>()->CanvasRect();
    // Canvas coordinates start at the screen's centre with y up, and the reference screen starts
    // at the top left with y down, so x is added to 360 and y is subtracted from 640 before the
    // letterbox maps the point.
    const Vec2 at =
        backend->WindowLetterbox().ToWindow({InputState::kReferenceWidth * 0.5f + rect.center.x,
                                             InputState::kReferenceHeight * 0.5f - rect.center.y});
    backend->PushMouseMotion(at.x, at.y);
    backend->PushMouseButton(at.x, at.y, true);
    // The press gets a frame of its own before the release is pushed, as with a click by hand.
    engine.Frame(1.0f / 60.0f);
    backend->PushMouseButton(at.x, at.y, false);
    // Gives the screen change up to three frames and stops as soon as it has happened.
    for (int i = 0; i < 3 && engine.ActiveScreen() == "MenuScreen"; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(engine.ActiveScreen(), "TeamSelectScreen");
}

// The desktop window played with the mouse: from the menu to the first match, the tutorial's
// OK button, a pass to a team-mate dragged from the aiming circle, the pause screen, five balls
// lost to an opponent, the match-over panel, the results and back to the group table.
TEST_F(SdlWindow, AFieldMatchIsPlayedWithTheMouse) {
    EngineConfig config;
    config.assetsDir = KICKVALE_ASSETS_DIR;
    Engine engine(*backend, config);
    GameSetup::Prepare(engine);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
    };
    auto toWindow = [&](Vec2 screen) { return backend->WindowLetterbox().ToWindow(screen); };
    auto click = [&](Vec2 screen) {
        const Vec2 at = toWindow(screen);
        backend->PushMouseMotion(at.x, at.y);
        backend->PushMouseButton(at.x, at.y, true);
        frames(1);
        backend->PushMouseButton(at.x, at.y, false);
        frames(20);  // and past the next screen's press guard
    };
    // Finds the button by path and clicks the middle of its rectangle. An ASSERT in here leaves
    // just the lambda, so after a missing button the test goes on and fails at its next check of
    // the screen.
    auto clickButton = [&](const char* path) {
        SceneObject* object = engine.Find(path);
        ASSERT_NE(object, nullptr) << path;
        const Bounds rect = object->GetComponent<Button>()->CanvasRect();
        click({360.0f + rect.center.x, 640.0f - rect.center.y});
    };
    ASSERT_TRUE(engine.LoadScreenNow("MenuScreen"));
    frames(20);
    clickButton("Canvas/NewGameButton");
    clickButton("Canvas/Panel/Team6");
    clickButton("Canvas/NextButton");
    clickButton("Canvas/NextMatchButton");
    // The gentlest layout: an open lane to team-mate 1, the opponent in front of the goal.
    GameManager::openingLayoutForTools = "Group01";
    clickButton("Canvas/PlayButton");
    ASSERT_EQ(engine.ActiveScreen(), "PuzzleGameplay");
    ASSERT_TRUE(engine.Find("Levels/GroupGameLevels/Group01")->ActiveSelf());

    const Camera* camera = engine.MainCamera();
    ASSERT_NE(camera, nullptr);
    const Bounds ok =
        engine.Find("Main Camera/Tutorial/OkButton")->GetComponent<SpriteRenderer>()->WorldBounds();
    // The tutorial's button is a sprite in the world and not a canvas button, so its place goes
    // through the camera.
    click(camera->WorldToScreen({ok.center.x, ok.center.y, 0}));
    EXPECT_FALSE(engine.Find("Main Camera/Tutorial")->ActiveSelf());
    frames(200);  // "Match Start!"

    GameManager* manager = nullptr;
    // Keeps the last active manager it is given; the pointer stays valid as long as the gameplay
    // screen is loaded.
    engine.ForEachActive<GameManager>([&](GameManager& m) { manager = &m; });
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->isGameStarted);
    // A drag from the circle's centre in the direction from the ball to a target.
    const Vec2 centre = camera->WorldToScreen(
        engine.Find("Main Camera/AimControl/TouchStart")->transform.Position());
    auto kickTowards = [&](Vec3 to) {
        const Vec3 from = manager->football->GetTransform().Position();
        // World y points up and screen y down, so the y difference is taken the other way round.
        // The drag is then stretched to 150 px whatever the distance: a target 3 right and 4 up
        // gives (3, -4), and times 150 / 5 that is (90, -120). The target must not be the ball's
        // own position, since the length would be 0.
        const Vec2 way{to.x - from.x, from.y - to.y};
        const Vec2 end = centre + way * (150.0f / way.Length());
        Vec2 at = toWindow(centre);
        backend->PushMouseMotion(at.x, at.y);
        backend->PushMouseButton(at.x, at.y, true);
        frames(1);
        // Ten moves of 15 px, one per frame, so the aiming control sees a drag and not a jump.
        for (int i = 1; i <= 10; ++i) {
            at = toWindow(centre + (end - centre) * (i / 10.0f));
            backend->PushMouseMotion(at.x, at.y);
            frames(1);
        }
        backend->PushMouseButton(at.x, at.y, false);
        frames(1);
    };
    kickTowards(manager->players[1]->GetTransform().Position());
    EXPECT_TRUE(manager->football->isBallInMotion);
    // Waits at most 180 frames, three seconds of game time, and stops once the ball has been
    // taken.
    for (int i = 0; i < 180 && manager->currentPlayerId != 1; ++i) frames(1);
    EXPECT_EQ(manager->currentPlayerId, 1) << "team-mate 1 took the pass";

    // The pause button and resume.
    clickButton("Canvas/TopBar/PauseButton");
    EXPECT_TRUE(engine.Find("Canvas/PauseScreen")->ActiveSelf());
    clickButton("Canvas/PauseScreen/Resume");
    EXPECT_FALSE(engine.Find("Canvas/PauseScreen")->ActiveSelf());

    // Five passes into the opponent in front: out of balls, the panel, the results.
    const Vec3 opponent =
        engine.Find("Levels/GroupGameLevels/Group01/Enemies/Foe1")->transform.Position();
    // The loop variable is the number of balls before the kick. Each pass has to cost exactly one,
    // so the count goes from 5 to 0 in five rounds, and the short wait after each lets play settle
    // before the next drag.
    for (int ball = 5; ball > 0; --ball) {
        kickTowards(opponent);
        for (int i = 0; i < 180 && manager->numBallsLeft == ball; ++i) frames(1);
        EXPECT_EQ(manager->numBallsLeft, ball - 1);
        frames(10);
    }
    EXPECT_TRUE(manager->isGameOver);
    // A little over three seconds for the match-over panel to appear.
    frames(200);
    ASSERT_TRUE(engine.Find("Canvas/GameOverPanel")->ActiveSelf());
    clickButton("Canvas/GameOverPanel/Next");
    ASSERT_EQ(engine.ActiveScreen(), "MatchResultsScreen");
    clickButton("Canvas/ContinueButton");
    EXPECT_EQ(engine.ActiveScreen(), "MatchSelectScreen");
    // The match has been recorded once, although it was lost and two more screens were passed
    // since.
    EXPECT_EQ(engine.Store().GetInt("numgroupmatchesplayed"), 1);
}

}  // namespace
}  // namespace kickvale
