// The software renderer's short cuts (tinted copies, composed text, the backdrop, no clear under
// a covering sprite) must draw what the plain way draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/SdlBackdrop.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/SdlTintedCopies.h"
#include "platform/backend/sdl/SpriteBlitter.h"
#include "platform/core/Log.h"
#include "platform/render/RenderList.h"
#include "platform/render/Sprite.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;

// Row-major pixels with no padding, width times height of them once Frame has filled it; a fresh
// one is 0 by 0 with no pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // ARGB8888

    // No bounds check, so x and y must lie inside the picture. In a 720 wide picture, (1, 2) is
    // element 2 * 720 + 1 = 1441.
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Takes the worst of the three colour channels rather than their sum, and leaves the top byte out,
// so alpha never counts. 0xffff0000 against 0x00ff8080 gives 128, from green and blue. That is why
// expected colours can be written as plain 0xRRGGBB.
int ChannelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift : {0, 8, 16}) {
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 255u) -
                                     static_cast<int>((b >> shift) & 255u)));
    }
    return gap;
}

// Pixels of two same-sized pictures further apart than tolerance in any colour channel.
int PixelsApart(const Picture& a, const Picture& b, int tolerance) {
    int count = 0;
    // The loop runs over a's pixels alone, so b must hold at least as many.
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (ChannelGap(a.pixels[i], b.pixels[i]) > tolerance) ++count;
    }
    return count;
}

std::string Hex(std::uint32_t p) {
    char text[16];
    // The mask drops alpha so the text is seven characters, such as #ff8080, and fits the buffer.
    std::snprintf(text, sizeof text, "#%06x", p & 0xffffffu);
    return text;
}

// Builds the sprite from the asset's address, so the asset has to be an lvalue; the tests pass the
// fixture's own, which outlive the items.
DrawItem SpriteItem(const SpriteAsset& asset, Vec2 center, Vec2 size, Color color,
                    float rotation = 0.0f) {
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.sprite = Sprite(&asset);
    item.center = center;
    item.size = size;
    item.color = color;
    item.rotation = rotation;
    return item;
}

DrawItem TextItem(const std::string& text, Vec2 center, float fontSize, Color color, Color outline,
                  float rotation = 0.0f) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    item.center = center;
    // The box follows the font: an 80 unit font gets a box 600 wide and 160 high around the
    // center.
    item.size = {600.0f, 2.0f * fontSize};
    item.fontSize = fontSize;
    item.bold = true;
    item.color = color;
    item.outline = outline;
    item.rotation = rotation;
    item.ui = true;
    return item;
}

// Gives each test its own picture files, hidden window and SDL software renderer. Drawer and Frame
// both work on that one renderer, so a test can draw the same items through two drawers in turn
// and compare what comes back.
class SdlSoftwareDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string and
        // must end with them.
        std::string pattern = (fs::temp_directory_path() / "kickvale-draw-XXXXXX").string();
        dir_ = fs::path(mkdtemp(pattern.data()));
        // Writes a picture file and returns the asset that names it, with the SVG's own width and
        // height as its size. The stream is a temporary that closes at the end of its statement,
        // so the file is complete before the asset is returned.
        const auto svg = [&](const char* name, int width, int height, const std::string& body) {
            std::ofstream(dir_ / name)
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << width << R"(" height=")"
                << height << R"(">)" << body << "</svg>";
            return SpriteAsset{name, (dir_ / name).string(), static_cast<float>(width),
                               static_cast<float>(height)};
        };
        white_ = svg("white.svg", 100, 100, R"(<rect width="100" height="100" fill="#fff"/>)");
        // Soft edges and see-through corners.
        disc_ = svg("disc.svg", 100, 100,
                    R"(<circle cx="50" cy="50" r="48" fill="#fff"/>)"
                    R"(<circle cx="50" cy="50" r="30" fill="#c0c0c0"/>)");
        // Shaped as the screen, so drawn over it they are copied one to one.
        screen_ = svg("screen.svg", 72, 128, R"(<rect width="72" height="128" fill="#fff"/>)");
        // A frame round a see-through hole, x 32 to 40 and y 48 to 80.
        holed_ = svg("holed.svg", 72, 128,
                     R"(<path d="M0 0H72V128H0ZM32 48V80H40V48Z" fill="#fff" )"
                     R"(fill-rule="evenodd"/>)");

        // SDL reads the video driver hint during SDL_Init, so it has to be set before that call.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // GoogleTest still calls TearDown after a skip or a failed assertion here, which is why
        // started_ is set only once SDL_Init has succeeded and the pointers begin as null.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        started_ = true;
        // At 720 by 1280 one unit of an item's position is one pixel of the window, so the tests
        // can use item centers directly as pixel coordinates.
        window_ = SDL_CreateWindow("test", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // Textures go first because SDL_DestroyRenderer frees the textures that belong to it,
        // which would leave these pointers dangling. The renderer then goes before its window, and
        // SDL_Quit comes last.
        for (SDL_Texture* target : targets_) SDL_DestroyTexture(target);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (started_) SDL_Quit();
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, so leftover files do
        // not fail a test.
        fs::remove_all(dir_, ignored);
    }

    // A drawer of pictures; software = false draws as on a GPU, tinting through SDL's mods.
    std::unique_ptr<SdlRenderer> Drawer(bool software) {
        // Drawers share the SDL renderer but are separate objects, so a new one starts without
        // anything an earlier one built up over its frames. The tests lean on this to get a
        // reference picture.
        return std::make_unique<SdlRenderer>(renderer_, software);
    }

    // One presented frame on a target of the given size (0: the window), and its pixels.
    Picture Frame(SdlRenderer& drawer, const std::vector<DrawItem>& items, Color clear,
                  int width = 0, int height = 0, bool endFrame = true) {
        SDL_Texture* target = nullptr;
        if (width > 0) {
            target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, width, height);
            // Kept until TearDown rather than freed here, so targets add up over a test.
            targets_.push_back(target);
            SDL_SetRenderTarget(renderer_, target);
        }
        // Whatever was there before must not show through.
        SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
        SDL_RenderClear(renderer_);
        int w = 0;
        int h = 0;
        // Asked after the target is set, because SDL reports the size of the current target, or of
        // the window when there is none.
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        drawer.DrawScene(Letterbox(w, h), clear, items);
        drawer.End();
        Picture picture;
        picture.width = w;
        picture.height = h;
        picture.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        // SDL reads from the current target, so this comes before the target is reset and before
        // EndFrame. The pitch of w * 4 bytes, 2880 for a 720 wide picture, packs the rows as
        // Picture::At expects.
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(),
                             w * 4);
        SDL_SetRenderTarget(renderer_, nullptr);
        // Passing false leaves the drawer's frame open, so that another picture can be drawn
        // within the same frame.
        if (endFrame) drawer.EndFrame();
        return picture;
    }

    fs::path dir_;
    SpriteAsset white_;
    SpriteAsset disc_;
    SpriteAsset screen_;
    SpriteAsset holed_;
    // True only after SDL_Init succeeded; tells TearDown whether SDL_Quit is due.
    bool started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // Owns the textures made by Frame.
    std::vector<SDL_Texture*> targets_;
};

// Dark green, far from the magenta that Frame paints first, so a part that was left uncleared
// stands out.
constexpr Color kClear{0.1f, 0.2f, 0.1f, 1.0f};

// Compares the software drawer with one that tints through SDL's mods. Both live through all three
// steps, so whatever the fast one kept for one step's tints is still around when the next step
// asks for others.
TEST_F(SdlSoftwareDrawing, TintedSpritesAndTextLookAsSdlTintsThem) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color navy{0.05f, 0.1f, 0.4f, 1.0f};
    // Sizes on 16 px steps, so the GPU way rasterises at the same sizes.
    const auto frame = [&](Color a, Color b, Color c, float fade) {
        // The discs at (480, 150) and (520, 180) are 50 px apart with a radius of about 46, so
        // they overlap and their drawing order matters too.
        return std::vector<DrawItem>{
            SpriteItem(disc_, {120.0f, 150.0f}, {96.0f, 96.0f}, a),
            // The same picture in three tints at once, two overlapping.
            SpriteItem(disc_, {300.0f, 150.0f}, {96.0f, 96.0f}, b),
            SpriteItem(disc_, {480.0f, 150.0f}, {96.0f, 96.0f}, {}),
            SpriteItem(disc_, {520.0f, 180.0f}, {96.0f, 96.0f}, c),
            SpriteItem(white_, {360.0f, 380.0f}, {160.0f, 160.0f}, a, 30.0f),
            TextItem("KICK OFF", {360.0f, 620.0f}, 80.0f, {}, navy),
            TextItem("fading", {360.0f, 820.0f}, 56.0f, {1.0f, 0.9f, 0.2f, fade}, red, 10.0f),
            TextItem("cyan", {360.0f, 1020.0f}, 56.0f, {0.2f, 0.9f, 0.9f, fade}, {0, 0, 0, 0}),
        };
    };
    struct Step {
        const char* what;
        std::vector<DrawItem> items;
    };
    const Step steps[] = {
        {"first tints", frame(red, {0.2f, 0.3f, 1.0f, 0.5f}, {0.1f, 0.9f, 0.2f, 0.7f}, 0.6f)},
        {"tints swapped", frame({0.2f, 0.3f, 1.0f, 0.5f}, red, {0.9f, 0.9f, 0.2f, 0.3f}, 0.9f)},
        {"all alike", frame(red, red, red, 1.0f)},
    };
    std::unique_ptr<SdlRenderer> fast = Drawer(true);
    std::unique_ptr<SdlRenderer> plain = Drawer(false);
    for (const Step& step : steps) {
        const Picture got = Frame(*fast, step.items, kClear);
        const Picture want = Frame(*plain, step.items, kClear);
        // Blending rounds differently; turned and rotated edges may land a pixel apart.
        EXPECT_LT(PixelsApart(got, want, 4), 400) << step.what;
        // Points well inside flat colour, where edge differences play no part. (500, 165) lies
        // midway between the two overlapping discs, 25 px from each center and so within the grey
        // inner circle of both, whose radius is 28.8.
        for (const Vec2 at : {Vec2{120, 150}, Vec2{300, 150}, Vec2{500, 165}, Vec2{360, 380}}) {
            const auto x = static_cast<int>(at.x);
            const auto y = static_cast<int>(at.y);
            EXPECT_LE(ChannelGap(got.At(x, y), want.At(x, y)), 4)
                << step.what << " at " << x << "," << y << ": " << Hex(got.At(x, y)) << " not "
                << Hex(want.At(x, y));
        }
    }
}

// Drives SdlTintedCopies directly, with frame numbers passed by hand, to pin down when a copy is
// shared, kept, reused and dropped.
TEST_F(SdlSoftwareDrawing, KeepsOneTintedCopyPerTintInUse) {
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(white, nullptr);
    // On opaque white the tinted pixel equals the tint itself. Blue {0, 0, 255, 128} must
    // therefore give 0x800000ff: alpha 0x80 in the top byte, and the blue channel not multiplied
    // by it.
    SDL_FillRect(white, nullptr, 0xffffffffu);
    using Tint = SdlTintedCopies::Tint;
    // Reads the first pixel only, which is enough because the source is one flat colour. The value
    // is copied out before the unlock, after which the pointer is no longer valid.
    const auto pixelOf = [&](SDL_Texture* texture) {
        void* pixels = nullptr;
        int pitch = 0;
        SDL_LockTexture(texture, nullptr, &pixels, &pitch);
        const std::uint32_t p = *static_cast<const std::uint32_t*>(pixels);
        SDL_UnlockTexture(texture);
        return p;
    };
    SdlTintedCopies copies;
    // Wraps a single layer in a span; the layer lives on this call's stack, so the span is good
    // only while Get runs.
    const auto get = [&](Tint tint, std::uint64_t frame) {
        const SdlTintedCopies::Layer layer{white, tint};
        return copies.Get(renderer_, std::span(&layer, 1), frame);
    };
    const Tint red{255, 0, 0, 255};
    const Tint blue{0, 0, 255, 128};
    const Tint green{0, 255, 0, 255};
    // Two pennants in two colours: two copies, each tinted once.
    SDL_Texture* first = get(red, 1);
    SDL_Texture* second = get(blue, 1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(get(red, 1), first);
    // Asking for blue in frame 2 marks it as in use there. Red was last asked for in frame 1, so
    // its texture is the one free for green below; without this line either copy could be taken.
    EXPECT_EQ(get(blue, 2), second);
    EXPECT_EQ(pixelOf(second), 0x800000ffu);
    // A colour that went out of use lends its copy to the next one.
    EXPECT_EQ(get(green, 2), first);
    EXPECT_EQ(pixelOf(first), 0xff00ff00u);
    // Three tints have been asked for, yet two textures exist, since green took over red's.
    EXPECT_EQ(copies.Count(), 2u);
    // Both copies were last asked for in frame 2, long before frame 200, so neither may remain.
    copies.Drop(200, 120);
    EXPECT_EQ(copies.Count(), 0u);
    SDL_FreeSurface(white);
}

TEST_F(SdlSoftwareDrawing, SmallSpritesThatChangeEveryFrameMakeNoCopiesOfTheirLooks) {
    // A spinning, fading particle and a pennant held in one tint at one angle, over a clear
    // picture, for two seconds. Each frame must look as it does through the copies, which a
    // fresh drawer makes for a look it is shown kSteadyFrames times running.
    std::unique_ptr<SdlRenderer> fast = Drawer(true);
    // The first disc's alpha climbs from 0.3 at n = 0 to 0.9 at n = 10 and starts over at n = 11,
    // while it turns 7 degrees a frame, so no look comes twice in a row. The second disc is the
    // same in every frame.
    const auto frame = [&](int n) {
        const float a = 0.3f + 0.6f * static_cast<float>(n % 11) / 10.0f;
        return std::vector<DrawItem>{
            SpriteItem(disc_, {200.0f, 300.0f}, {40.0f, 40.0f}, {1.0f, 0.8f, 0.2f, a},
                       7.0f * static_cast<float>(n)),
            SpriteItem(disc_, {500.0f, 300.0f}, {40.0f, 40.0f}, {0.2f, 0.4f, 1.0f, 1.0f}, 20.0f),
        };
    };
    constexpr int kSteady = SdlRenderer::kSteadyFrames;
    std::size_t copiesOnceSteady = 0;
    for (int n = 0; n < 120; ++n) {
        const Picture got = Frame(*fast, frame(n), kClear);
        // Frames count from 0, so this is the kSteadyFrames-th one, the first by which the
        // unchanging disc has been shown often enough to get its copies. The count taken here must
        // still hold after frame 119.
        if (n == kSteady - 1) copiesOnceSteady = fast->Sprites().TextureCount();
        // Compares frames 0, 17, 34 and so on up to 119, since each comparison needs kSteadyFrames
        // extra drawings.
        if (n % 17 != 0) continue;
        std::unique_ptr<SdlRenderer> copying = Drawer(true);
        // Draws one time fewer than kSteadyFrames; the Frame call in the check below is the last
        // one needed, and the one compared.
        for (int i = 1; i < kSteady; ++i) Frame(*copying, frame(n), kClear);
        EXPECT_LT(PixelsApart(got, Frame(*copying, frame(n), kClear), 4), 20) << "frame " << n;
    }
    // The raster, and for the pennant a turned copy and its tint: nothing new per frame.
    EXPECT_EQ(fast->Sprites().TextureCount(), copiesOnceSteady);
    EXPECT_LE(copiesOnceSteady, 3u);
}

TEST_F(SdlSoftwareDrawing, SmallSpritesDrawnStraightIntoTheWindowLookAsSdlDrawsThem) {
    // Sprites of every look a frame of particles has: turned, stretched off their raster's
    // size, tinted, faded, opaque, plain, cut by a panel's clip, hanging over the picture's
    // edge; between them a large sprite and rectangles that SDL draws, so the order must hold,
    // and lines of text, plain, tinted and outlined, blitted too. Every sixth sprite keeps its
    // look from frame to frame, drawn from its copies once steady.
    std::mt19937 random(3);
    // Draws from the fixed-seed generator, so the scene is the same on each run and a mismatch can
    // be reproduced.
    const auto real = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    std::vector<DrawItem> items{
        SpriteItem(disc_, {360.0f, 640.0f}, {500.0f, 500.0f}, {0.2f, 0.3f, 0.8f, 1.0f})};
    // The looks are picked with different moduli so that they mix: n % 3 the picture, n % 4 the
    // colour, n % 5 the turning, n % 7 the clip, n % 11 the flip. Size goes by n % 2, so plain
    // sprites (look 0) are always small and the merely faded ones (look 1) always large.
    for (int n = 0; n < 240; ++n) {
        const float size = n % 2 == 0 ? real(4.0f, 46.0f) : real(48.0f, 96.0f);
        // Centers reach 20 units beyond the 720 by 1280 picture on all sides, so some sprites are
        // cut by its edge.
        const Vec2 at{real(-20.0f, 740.0f), real(-20.0f, 1300.0f)};
        const int look = n % 4;
        const Color color = look == 0   ? Color{}
                            : look == 1 ? Color{1.0f, 1.0f, 1.0f, real(0.1f, 0.9f)}
                                        : Color{real(0, 1), real(0, 1), real(0, 1), real(0.2f, 1)};
        DrawItem item = SpriteItem(n % 3 == 0 ? white_ : disc_, at, {size, size * real(0.5f, 1.0f)},
                                   color, n % 5 == 0 ? 0.0f : real(-360.0f, 360.0f));
        item.flipX = n % 11 == 0;
        if (n % 7 == 0) item.clip = {{360.0f, 640.0f}, {real(20, 300), real(20, 500)}};
        items.push_back(item);
        // True for n = 20, 60, 100, 140, 180 and 220, which spreads the text and rectangles
        // through the list instead of leaving them all at one end.
        if (n % 40 == 20) {
            items.push_back(TextItem("GOAL", {360.0f, at.y}, 60.0f, {1, 1, 0, 1}, {0, 0, 0, 1}));
            items.push_back(TextItem("Mexico", {real(100, 600), at.y + 40.0f}, 30.0f, {1, 1, 1, 1},
                                     {0, 0, 0, 0}));
            items.push_back(TextItem("SHARE", {real(100, 600), at.y - 40.0f}, 36.0f,
                                     {0.2f, 0.3f, 0.9f, real(0.3f, 1)}, {0, 0, 0, 0}));
            DrawItem rect;
            rect.kind = DrawItem::Kind::Rect;
            rect.center = at;
            rect.size = {120.0f, 40.0f};
            rect.color = {0.0f, 0.0f, 0.0f, 0.5f};
            items.push_back(rect);
        }
    }
    // The next frame: the particles move on, spin and fade, except every sixth.
    const auto next = [](std::vector<DrawItem> frame, int step) {
        // Index 0, the large disc, stays as it is. The i % 6 test goes by position in the list,
        // where text and rectangles count as well, not by the n the sprite was made with.
        for (std::size_t i = 1; i < frame.size(); ++i) {
            if (frame[i].kind != DrawItem::Kind::Sprite || i % 6 == 0) continue;
            // The caller raises step before passing it, so the moves are 3, then 6, then 9 units:
            // 18 in all after three frames.
            frame[i].center.y += 3.0f * static_cast<float>(step);
            // Unturned sprites stay unturned, so that case is still present in the later frames.
            if (frame[i].rotation != 0.0f) frame[i].rotation += 7.0f;
            frame[i].color.a *= 0.97f;
        }
        return frame;
    };
    for (const bool vectorised : {true, false}) {
        // A static setting shared by all blitters, so each pass of the loop covers one of the two
        // code paths for both drawers.
        SpriteBlitter::SetVectorised(vectorised);
        const char* what = vectorised ? "eight pixels at a time" : "a pixel at a time";
        std::unique_ptr<SdlRenderer> direct = Drawer(true);
        std::unique_ptr<SdlRenderer> sdl = Drawer(true);
        // Both drawers are software ones and differ in this switch alone, which is why the
        // pictures must match exactly, with a tolerance of 0.
        sdl->SetDirectSprites(false);
        std::vector<DrawItem> frame = items;
        // Past kSteadyFrames, so the steady ones come from their copies in the last frames.
        for (int step = 0; step < SdlRenderer::kSteadyFrames + 2;
             ++step, frame = next(frame, step)) {
            const Picture got = Frame(*direct, frame, kClear);
            // Without this count the comparison could pass with nothing drawn directly, because
            // both pictures would then come from SDL.
            EXPECT_GT(direct->DrawnDirectly(), step == 0 ? 180u : 140u) << what;
            const Picture want = Frame(*sdl, frame, kClear);
            EXPECT_EQ(sdl->DrawnDirectly(), 0u);
            EXPECT_EQ(PixelsApart(got, want, 0), 0) << what << ", frame " << step;
        }
        // Into a texture (a backdrop, a capture) SDL draws them all.
        Frame(*direct, frame, kClear, 720, 1280);
        EXPECT_EQ(direct->DrawnDirectly(), 0u) << what;
    }
    // Puts the shared setting back for the tests that follow. The loop uses EXPECT, which does not
    // return on failure, so a mismatch still leads here.
    SpriteBlitter::SetVectorised(true);
}

TEST_F(SdlSoftwareDrawing, BackdropNeverShowsWhatHasChanged) {
    const Color blue{0.2f, 0.3f, 1.0f, 1.0f};
    const std::vector<DrawItem> settled{
        SpriteItem(screen_, {360.0f, 640.0f}, {720.0f, 1280.0f}, {0.3f, 0.3f, 0.4f, 1.0f}),
        SpriteItem(disc_, {200.0f, 300.0f}, {200.0f, 200.0f}, {}),
        SpriteItem(disc_, {500.0f, 300.0f}, {200.0f, 200.0f}, {1.0f, 0.5f, 0.0f, 0.8f}),
        SpriteItem(white_, {360.0f, 700.0f}, {300.0f, 100.0f}, {}, 20.0f),
        TextItem("MOVING", {360.0f, 900.0f}, 64.0f, {}, {0, 0, 0, 1}),
    };
    // Five items less the moving text leaves 4, the count the backdrop must reach before a change
    // is tried.
    const std::size_t held = settled.size() - 1;  // the last item moves every frame
    struct Case {
        const char* what;
        std::function<void(std::vector<DrawItem>&)> change;
    };
    const Case cases[] = {
        {"a held sprite moved", [](auto& items) { items[2].center.x -= 60.0f; }},
        {"a held sprite recoloured", [&](auto& items) { items[1].color = blue; }},
        {"a held sprite turned", [](auto& items) { items[3].rotation = -20.0f; }},
        {"a held sprite gone", [](auto& items) { items.erase(items.begin() + 1); }},
        {"an item slipped in under",
         [&](auto& items) {
             // The new disc has a radius of 144 and overlaps both held discs, so drawing it in the
             // wrong order would show.
             items.insert(items.begin() + 1,
                          SpriteItem(disc_, {360.0f, 400.0f}, {300.0f, 300.0f}, blue));
         }},
        {"the bottom no longer covers",
         [](auto& items) {
             // Centered at 360 and 600 wide, the sprite spans 60 to 660, leaving a strip of 60 on
             // either side where the clear colour must appear.
             items[0].size = {600.0f, 1280.0f};
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<SdlRenderer> drawer = Drawer(true);
        std::vector<DrawItem> items = settled;
        const auto next = [&](int frame) {
            // Moves the text through 1000 to 1060 in steps of 10. The changes insert or erase near
            // the front, so back() is still the text in every case.
            items.back().center.y = 1000.0f + static_cast<float>(frame % 7) * 10.0f;
        };
        for (int frame = 0; frame < SdlBackdrop::kSettleFrames + 5; ++frame) {
            next(frame);
            Frame(*drawer, items, kClear);
        }
        // An assertion, because without a held backdrop the rest of the case would prove nothing.
        ASSERT_EQ(drawer->Backdrop()->Count(), held) << c.what;

        c.change(items);
        const int last = SdlBackdrop::kSettleFrames + 5;
        for (int frame = 0; frame <= last; ++frame) {
            next(frame);
            const Picture got = Frame(*drawer, items, kClear);
            // Compares the two frames right after the change, where a stale backdrop would show,
            // and the last one, by which time the items have settled again.
            if (frame > 1 && frame < last) continue;
            // A new drawer has seen no earlier frame, so it has no old backdrop to draw from.
            const Picture want = Frame(*Drawer(true), items, kClear);
            ASSERT_EQ(PixelsApart(got, want, 0), 0) << c.what << ", frame " << frame;
        }
        // Only asks for more than 0, since the changes alter how many items can be held; erasing
        // one, for example, leaves three below the text.
        EXPECT_GT(drawer->Backdrop()->Count(), 0u) << c.what << ": held again once settled";
    }

    // A picture on another output between frames (a screen capture) is drawn in full; one a
    // pixel wider has the same picture area.
    for (const Vec2 output : {Vec2{360.0f, 640.0f}, Vec2{721.0f, 1280.0f}}) {
        std::unique_ptr<SdlRenderer> drawer = Drawer(true);
        for (int frame = 0; frame < SdlBackdrop::kSettleFrames + 5; ++frame) {
            Frame(*drawer, settled, kClear);
        }
        ASSERT_GT(drawer->Backdrop()->Count(), 0u);
        const int w = static_cast<int>(output.x);
        const int h = static_cast<int>(output.y);
        // The frame is left open, so the window picture that follows is drawn with no EndFrame
        // between the two.
        const Picture got = Frame(*drawer, settled, kClear, w, h, false);
        const Picture want = Frame(*Drawer(true), settled, kClear, w, h);
        EXPECT_EQ(PixelsApart(got, want, 0), 0) << w << " x " << h;
        const Picture next = Frame(*drawer, settled, kClear, 0, 0, false);
        EXPECT_EQ(PixelsApart(next, Frame(*Drawer(true), settled, kClear), 0), 0)
            << "the next frame after the " << w << " x " << h << " picture";
        EXPECT_GT(drawer->Backdrop()->Covers(), 0u) << "and the window's backdrop still serves";
    }
}

TEST_F(SdlSoftwareDrawing, OnlyASpriteThatHidesEveryPixelSavesTheClear) {
    // On an 800 x 1280 output the picture sits between two 40 px black bars.
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // A red rectangle over the whole picture lies beneath each cover, so any pixel the cover
    // misses must come out red.
    DrawItem under;
    under.kind = DrawItem::Kind::Rect;
    under.center = {360.0f, 640.0f};
    under.size = {720.0f, 1280.0f};
    under.color = red;
    const std::uint32_t kBlack = 0x000000u;
    const std::uint32_t kWhite = 0xffffffu;
    const std::uint32_t kRed = 0xff0000u;
    struct Probe {
        // Output pixels, not picture units: with the 40 px bar on the left, picture x = 360 is
        // probed at 400.
        int x, y;
        std::uint32_t rgb;
    };
    struct Case {
        const char* what;
        DrawItem cover;
        std::vector<Probe> probes;
    };
    // The picture spans x 40 to 760. White at half alpha over red gives about 0xff8080. The hole,
    // 32 to 40 of 72, lands at x 360 to 440, so (400, 640) is inside it. The 704 wide sprite ends
    // at 744, leaving 755 red. The one shifted by a pixel ends at 759, leaving just the last
    // column, 759, red.
    const Case cases[] = {
        {"an opaque sprite over the whole picture",
         SpriteItem(screen_, {360.0f, 640.0f}, {720.0f, 1280.0f}, {}),
         {{20, 640, kBlack}, {780, 640, kBlack}, {41, 1, kWhite}, {400, 640, kWhite}}},
        {"a faded one",
         SpriteItem(screen_, {360.0f, 640.0f}, {720.0f, 1280.0f}, {1, 1, 1, 0.5f}),
         {{20, 640, kBlack}, {400, 640, 0xff8080u}}},
        {"one with a hole",
         SpriteItem(holed_, {360.0f, 640.0f}, {720.0f, 1280.0f}, {}),
         {{400, 640, kRed}, {400, 100, kWhite}}},
        {"one stretched a little short",
         SpriteItem(white_, {352.0f, 640.0f}, {704.0f, 1280.0f}, {}),
         {{755, 640, kRed}, {400, 640, kWhite}, {780, 640, kBlack}}},
        {"one a pixel off the edge",
         SpriteItem(screen_, {359.0f, 640.0f}, {720.0f, 1280.0f}, {}),
         {{759, 640, kRed}, {400, 640, kWhite}}},
    };
    for (const Case& c : cases) {
        // A new drawer for each case, so nothing kept from the previous cover can affect this one.
        std::unique_ptr<SdlRenderer> drawer = Drawer(true);
        const Picture got = Frame(*drawer, {under, c.cover}, kClear, 800, 1280);
        for (const Probe& p : c.probes) {
            EXPECT_LE(ChannelGap(got.At(p.x, p.y), p.rgb), 3)
                << c.what << " at " << p.x << "," << p.y << ": " << Hex(got.At(p.x, p.y));
        }
    }
}

}  // namespace
}  // namespace kickvale
