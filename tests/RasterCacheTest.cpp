// Sprite rasters kept on disk: the same pixels with and without the cache, nothing trusted that
// does not check out, the folder kept to its budget; and the budget of rasters held in memory.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/backend/sdl/RasterDiskCache.h"
#include "platform/backend/sdl/SdlPicture.h"
#include "platform/backend/sdl/SdlSpriteCache.h"
#include "platform/backend/sdl/SdlTextCache.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;

// Owns a fresh folder for the length of a scope and removes it with all its contents, so tests
// neither share files nor leave them behind.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "kickvale-raster-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer it is given, hence the writable string,
        // and returns that same buffer; path_ takes its copy before the string goes.
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Fills a raster with scattered colours at a constant alpha of 0x80. The unsigned product wraps,
// and the shift leaves 24 bits, which never reach the alpha byte: pixel 1 is 0x809E3779.
RasterDiskCache::Raster Gradient(int width, int height) {
    RasterDiskCache::Raster raster;
    raster.width = width;
    raster.height = height;
    for (int i = 0; i < width * height; ++i) {
        raster.argb.push_back(0x80000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8));
    }
    return raster;
}

// Reads the file whole and untranslated; a file that cannot be opened gives an empty string.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Removing the old name first means the bytes go into a new file and not through a link that stood
// there. The stream is a temporary, so the file is closed before the function returns.
void Put(const fs::path& file, const std::string& bytes) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(RasterDiskCache, GivesBackWhatWasStoredAndNothingThatDoesNotCheckOut) {
    TempFolder dir;
    const RasterDiskCache cache(dir.Path().string(), 7);
    const RasterDiskCache::Key key{0x1234, 900, 200};
    const RasterDiskCache::Key other{0x5678, 900, 200};
    const RasterDiskCache::Raster raster = Gradient(200, 100);
    ASSERT_TRUE(cache.Store(key, raster));
    const std::optional<RasterDiskCache::Raster> back = cache.Load(key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 200);
    EXPECT_EQ(back->height, 100);
    EXPECT_TRUE(back->argb == raster.argb);
    EXPECT_FALSE(cache.Load(other));
    // The same key from another rasteriser is another entry.
    EXPECT_FALSE(RasterDiskCache(dir.Path().string(), 8).Load(key));

    const fs::path file = cache.PathOf(key);
    // Kept so that each damage below starts from the same sound bytes and not from the damage
    // before it.
    const std::string good = Bytes(file);
    // This entry is sound in itself and has the same dimensions, so under the wrong name only the
    // key it was stored for can give it away.
    ASSERT_TRUE(cache.Store(other, Gradient(200, 100)));
    const std::string foreign = Bytes(cache.PathOf(other));
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"cut short", [&] { Put(file, good.substr(0, good.size() - 1)); }},
        {"one byte longer", [&] { Put(file, good + "x"); }},
        {"a pixel changed",
         [&] {
             std::string bad = good;
             // The middle of the file lies well past the header, among the pixels. One flipped bit
             // leaves the length as it was, so a check of the size alone would miss it.
             bad[bad.size() / 2] ^= 0x10;
             Put(file, bad);
         }},
        {"the size in the header changed",
         [&] {
             std::string bad = good;
             bad[44] ^= 0x01;  // the height
             Put(file, bad);
         }},
        {"another key's entry under this name", [&] { Put(file, foreign); }},
        {"empty", [&] { Put(file, ""); }},
        {"not an entry at all", [&] { Put(file, std::string(good.size(), 'x')); }},
        {"a link to a good entry",
         [&] {
             Put(dir.Path() / "elsewhere", good);
             // create_symlink fails if the name is taken, so the real entry goes first. The link
             // leads to good bytes, so a refusal here is about the link and not the contents.
             fs::remove(file);
             fs::create_symlink(dir.Path() / "elsewhere", file);
         }},
    };
    for (const Damage& damage : damages) {
        // Each round goes through damage, refusal, storing and reading. Store therefore has to
        // replace whatever stands under the name, the link included, and the next round does not
        // depend on this one.
        damage.apply();
        EXPECT_FALSE(cache.Load(key)) << damage.what;
        // Stored again, it reads back whole.
        ASSERT_TRUE(cache.Store(key, raster)) << damage.what;
        EXPECT_TRUE(cache.Load(key)) << damage.what;
    }
}

TEST(RasterDiskCache, PruningDropsTheEntriesReadLeastRecently) {
    TempFolder dir;
    const RasterDiskCache::Raster raster = Gradient(128, 128);
    // A header of 64 bytes and four bytes a pixel make 65,600 bytes. The budget is twice that, so
    // of three entries exactly one has to go.
    const std::uint64_t entryBytes = 64 + 128 * 128 * 4;
    const RasterDiskCache cache(dir.Path().string(), 1, 2 * entryBytes);
    const RasterDiskCache::Key keys[3] = {{1, 10, 128}, {2, 10, 128}, {3, 10, 128}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(cache.Store(keys[i], raster));
        // The times are set by hand to 3, 2 and 1 hours ago, so the order does not hang on how
        // finely the file system keeps time.
        fs::last_write_time(cache.PathOf(keys[i]),
                            fs::file_time_type::clock::now() - std::chrono::hours(3 - i));
    }
    // Reading has to renew the entry's time. That leaves keys[1], two hours old, as the least
    // recently used, and it is the one Prune drops; by order of storing alone keys[0] would go.
    ASSERT_TRUE(cache.Load(keys[0]));  // the oldest, read just now
    cache.Prune();
    EXPECT_TRUE(fs::exists(cache.PathOf(keys[0])));
    EXPECT_FALSE(fs::exists(cache.PathOf(keys[1])));
    EXPECT_TRUE(fs::exists(cache.PathOf(keys[2])));
}

// A sprite cache on a software renderer drawing into a small surface.
class SpriteRasters : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Large enough to be kept on disk; gradients and see-through edges, so a wrong channel,
        // a lost alpha or a rounding shows.
        const fs::path svg = sprites_.Path() / "badge.svg";
        std::ofstream(svg)
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200">)"
            << R"(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">)"
            << R"(<stop offset="0" stop-color="#e63946"/><stop offset="1" stop-color="#1d3557" )"
            << R"(stop-opacity="0.4"/></linearGradient></defs>)"
            << R"svg(<rect x="10" y="10" width="280" height="180" rx="40" fill="url(#g)"/>)svg"
            << R"(<circle cx="150" cy="100" r="61.5" fill="#ffc83d" fill-opacity="0.7"/></svg>)";
        // The sizes match those in the SVG, so drawing at 300 x 200 is drawing at natural size.
        badge_ = {"badge", svg.string(), 300.0f, 200.0f};
        // The surface is larger than any raster drawn on it here, so the pixels read back are
        // never cut off at an edge.
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    // This runs even when SetUp stopped at its assertion, hence the null checks. The renderer
    // draws into the surface and so goes first. The sprite and text caches are locals of the tests
    // and are gone by now, while the renderer their textures belong to was still alive.
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
    }

    // The raster the cache gives for the badge drawn at width x height, as its pixels.
    std::vector<std::uint32_t> Drawn(SdlSpriteCache& cache, float width, float height) {
        const SdlSpriteCache::Raster raster = cache.Texture(badge_, width, height);
        EXPECT_NE(raster.texture, nullptr);
        // A function that returns a value cannot use ASSERT, so a missing texture is reported
        // above and gives an empty vector.
        if (!raster.texture) return {};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Without blending the copy writes the texture's colour and alpha as they are. Blending
        // would mix them with the cleared background and hide a wrong alpha.
        SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_NONE);
        // The rectangle has the raster's own size and not the size asked for, so nothing is scaled
        // on the way to the comparison.
        const SDL_Rect at{0, 0, raster.width, raster.height};
        SDL_RenderCopy(renderer_, raster.texture, nullptr, &at);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(raster.width) * raster.height);
        SDL_RenderReadPixels(renderer_, &at, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             raster.width * 4);
        return pixels;
    }

    TempFolder sprites_;
    TempFolder cacheDir_;
    SpriteAsset badge_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The picture made without a disk cache is the reference for all the others. Each step uses a new
// SdlSpriteCache, so nothing can come from an earlier one's memory, and the counters tell whether
// the pixels were rasterised or read from the folder.
TEST_F(SpriteRasters, AreTheSameWithoutACacheWithAnEmptyOneAndAWarmOne) {
    SdlSpriteCache plain(renderer_, true);
    const std::vector<std::uint32_t> expected = Drawn(plain, 300.0f, 200.0f);
    ASSERT_FALSE(expected.empty());

    SdlSpriteCache cold(renderer_, true);
    cold.UseDiskCache(cacheDir_.Path().string());
    EXPECT_TRUE(Drawn(cold, 300.0f, 200.0f) == expected);
    EXPECT_EQ(cold.Rasterised(), 1);

    SdlSpriteCache warm(renderer_, true);
    warm.UseDiskCache(cacheDir_.Path().string());
    EXPECT_TRUE(Drawn(warm, 300.0f, 200.0f) == expected);
    EXPECT_EQ(warm.ReadFromDisk(), 1);
    EXPECT_EQ(warm.Rasterised(), 0);

    // Made together on several threads: the same again.
    SdlSpriteCache together(renderer_, true);
    // Two sizes of one sprite are two textures. Drawing the larger one afterwards must find it
    // ready, so the count stays at two.
    together.Prefetch({{&badge_, 300.0f, 200.0f, false}, {&badge_, 150.0f, 100.0f, true}});
    EXPECT_EQ(together.TextureCount(), 2u);
    EXPECT_TRUE(Drawn(together, 300.0f, 200.0f) == expected);
    EXPECT_EQ(together.TextureCount(), 2u);

    // A damaged entry is made again, the same, and mended on disk.
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(cacheDir_.Path())) entries.push_back(entry);
    // Only the 300 x 200 badge was drawn through this folder; the cache that made the small raster
    // was given no folder to write to.
    ASSERT_EQ(entries.size(), 1u);  // the small raster is not worth keeping
    std::string bytes = Bytes(entries[0]);
    // Near the end of the file the damage falls among the pixels, not in the header.
    bytes[bytes.size() - 5] ^= 0x7f;
    Put(entries[0], bytes);
    SdlSpriteCache mended(renderer_, true);
    mended.UseDiskCache(cacheDir_.Path().string());
    EXPECT_TRUE(Drawn(mended, 300.0f, 200.0f) == expected);
    EXPECT_EQ(mended.Rasterised(), 1);
    // Reading from disk here shows that the cache before it put a sound entry back, and did not
    // merely draw the right picture itself.
    SdlSpriteCache after(renderer_, true);
    after.UseDiskCache(cacheDir_.Path().string());
    EXPECT_TRUE(Drawn(after, 300.0f, 200.0f) == expected);
    EXPECT_EQ(after.ReadFromDisk(), 1);
}

TEST_F(SpriteRasters, MadeTogetherBrokenAndMissingFilesDrawNothingAndSpoilNothing) {
    // Empty: SDL2_image 2.6 leaks a little on SVG it cannot parse, so none is handed to it.
    const fs::path broken = sprites_.Path() / "broken.svg";
    std::ofstream{broken};
    const SpriteAsset bad{"broken", broken.string(), 300.0f, 200.0f};
    const SpriteAsset missing{"missing", (sprites_.Path() / "missing.svg").string(), 300.0f,
                              200.0f};
    SdlSpriteCache cache(renderer_, true);
    // The failing requests stand before and between the good ones, so a failure that stopped the
    // batch or shifted its results would show. Only the two sizes of the badge become textures.
    cache.Prefetch({{&bad, 300.0f, 200.0f, false},
                    {&badge_, 300.0f, 200.0f, false},
                    {&bad, 150.0f, 100.0f, true},
                    {&missing, 300.0f, 200.0f, false},
                    {&badge_, 160.0f, 100.0f, false}});
    EXPECT_EQ(cache.TextureCount(), 2u);
    EXPECT_EQ(cache.Texture(bad, 300.0f, 200.0f).texture, nullptr);
    EXPECT_EQ(cache.Texture(missing, 300.0f, 200.0f).texture, nullptr);
    EXPECT_NE(cache.Texture(badge_, 300.0f, 200.0f).texture, nullptr);
}

TEST_F(SpriteRasters, PastTheBudgetTheLeastRecentlyUsedGoButNotWhatTheFrameUsed) {
    SdlSpriteCache cache(renderer_, true);
    const std::size_t big = 300 * 200 * 4;
    // The budget is 360,000 bytes. The badge takes 240,000 at 300 wide, 153,600 at 240 and 60,000
    // at 150.
    cache.SetBudget(big + big / 2);
    cache.Texture(badge_, 300.0f, 200.0f);  // frame 0
    cache.EndFrame();
    cache.Texture(badge_, 150.0f, 100.0f);  // frame 1: both fit
    cache.EndFrame();
    EXPECT_EQ(cache.TextureCount(), 2u);
    cache.Texture(badge_, 300.0f, 200.0f);
    // Now 453,600 bytes are held. Dropping the 150 wide one leaves 393,600, still over the budget,
    // but both others were used in this frame and so stay.
    cache.Texture(badge_, 240.0f, 160.0f);  // frame 2: over the budget; the 150 wide goes
    cache.EndFrame();
    EXPECT_EQ(cache.TextureCount(), 2u);
    EXPECT_EQ(cache.HeldBytes(), big + 240 * 160 * 4);
    // A frame that needs more than the budget keeps it all.
    cache.Texture(badge_, 300.0f, 200.0f);
    cache.Texture(badge_, 240.0f, 160.0f);
    cache.Texture(badge_, 150.0f, 100.0f);
    cache.EndFrame();
    EXPECT_EQ(cache.TextureCount(), 3u);
}

// A flipped copy covers what the sprite covers: the same size, and opaque when the sprite is,
// so it is copied rather than blended; only a turned copy needs a border and blending.
TEST_F(SpriteRasters, AFlippedCopyKeepsTheSpritesSizeAndCover) {
    const fs::path svg = sprites_.Path() / "tile.svg";
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60">)"
                       << R"(<rect width="120" height="30" fill="#1e7a34"/>)"
                       << R"(<rect y="30" width="120" height="30" fill="#24903d"/></svg>)";
    const SpriteAsset tile{"tile", svg.string(), 120.0f, 60.0f};
    SdlSpriteCache cache(renderer_, true);
    const SdlSpriteCache::Raster upright = cache.Texture(tile, 120.0f, 60.0f);
    ASSERT_TRUE(upright.opaque);
    const SdlSpriteCache::Raster flipped = cache.Turned(tile, 120.0f, 60.0f, 0.0f, false, true, {});
    EXPECT_EQ(flipped.width, 120);
    EXPECT_EQ(flipped.height, 60);
    EXPECT_TRUE(flipped.opaque);
    const SdlSpriteCache::Raster turned =
        cache.Turned(tile, 120.0f, 60.0f, 90.0f, false, false, {});
    EXPECT_GT(turned.width, 60) << "a border round the turned sprite";
    EXPECT_FALSE(turned.opaque);

    // Upside down row by row: each row the upright raster's from the other end.
    const SdlSpriteCache::Raster plain = cache.WithPixels(tile, 120.0f, 60.0f);
    const SdlSpriteCache::Raster read =
        cache.Turned(tile, 120.0f, 60.0f, 0.0f, false, true, {}, true);
    ASSERT_NE(plain.pixels, nullptr);
    ASSERT_NE(read.pixels, nullptr);
    for (int y = 0; y < 60; ++y) {
        const auto* from = reinterpret_cast<const std::uint8_t*>(plain.pixels) +
                           static_cast<std::ptrdiff_t>(59 - y) * plain.pitch;
        const auto* to = reinterpret_cast<const std::uint8_t*>(read.pixels) +
                         static_cast<std::ptrdiff_t>(y) * read.pitch;
        ASSERT_EQ(std::memcmp(from, to, 120 * 4), 0) << "row " << y;
    }

    // Unused for a while, the turned copy goes; the flipped one stays, as a raster would.
    cache.Texture(tile, 120.0f, 60.0f);
    const std::size_t before = cache.TextureCount();
    for (std::uint64_t i = 0; i < SdlSpriteCache::kKeepTurnedFrames + 61; ++i) cache.EndFrame();
    EXPECT_EQ(cache.TextureCount(), before - 1);
    const std::uint64_t made = cache.TurnedMade();
    cache.Turned(tile, 120.0f, 60.0f, 0.0f, false, true, {});
    EXPECT_EQ(cache.TurnedMade(), made);
}

// A look that differs from the one asked for in the frame before (a banner swinging in) gets no
// turned copy when the caller can do without, until it holds for two frames.
TEST_F(SpriteRasters, ALookThatChangesEveryFrameGetsNoTurnedCopy) {
    SdlSpriteCache cache(renderer_, true);
    cache.EndFrame();  // from frame 1 on, as most sprites come
    const auto copyAt = [&](float degrees) {
        return cache.Turned(badge_, 150.0f, 100.0f, degrees, false, false, {}, false, true)
                   .texture != nullptr;
    };
    EXPECT_TRUE(copyAt(10.0f)) << "the first look of a sprite";
    cache.EndFrame();
    EXPECT_FALSE(copyAt(11.0f));
    cache.EndFrame();
    EXPECT_FALSE(copyAt(12.0f));
    cache.EndFrame();
    EXPECT_TRUE(copyAt(12.0f)) << "the look held for two frames";
    cache.EndFrame();
    cache.EndFrame();
    EXPECT_TRUE(copyAt(14.0f)) << "nothing missed in the frame before";
    EXPECT_NE(cache.Turned(badge_, 150.0f, 100.0f, 20.0f, false, false, {}).texture, nullptr)
        << "a caller that must have a copy gets one";
}

// Fitting a line tries many sizes, each a font of its own: the fonts of the frame stay open,
// and after it only the ones used most recently.
TEST_F(SpriteRasters, FontsBeyondAFewAreClosedAfterTheFrame) {
    SdlTextCache texts(renderer_, true);
    if (!texts.HasFont()) GTEST_SKIP() << "no DejaVu fonts";
    for (int size = 10; size < 30; ++size) texts.Get("Kickvale", size, false, 0, 0);
    texts.EndFrame();
    EXPECT_EQ(texts.FontCount(), 20u) << "the frame's fonts stay";
    texts.Get("Kickvale", 10, false, 0, 0);
    texts.EndFrame();
    EXPECT_EQ(texts.FontCount(), SdlTextCache::kMaxFonts);
    // Closed fonts open again when needed, and text comes out as before.
    const SdlTextCache::Block* again = texts.Get("Kickvale again", 10, false, 0, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_GT(again->lines.front().width, 0);
}

TEST_F(SpriteRasters, TextBlocksPastTheBudgetGoLeastRecentlyUsedFirst) {
    SdlTextCache texts(renderer_, true);
    if (!texts.HasFont()) GTEST_SKIP() << "no DejaVu fonts";
    // Measures one block in a cache of its own, since its size depends on the font. The arguments
    // have to be the same as in the calls below, or the budget and the final sum no longer fit.
    const auto bytesOf = [&](const char* text) {
        SdlTextCache one(renderer_, true);
        one.Get(text, 40, true, 2, 0);
        return one.HeldBytes();
    };
    // Room for the first two blocks and half the third: all three together are over by the other
    // half, so one has to go.
    texts.SetBudget(bytesOf("First") + bytesOf("Second") + bytesOf("Third") / 2);
    texts.Get("First", 40, true, 2, 0);
    texts.EndFrame();
    texts.Get("Second", 40, true, 2, 0);
    texts.EndFrame();
    ASSERT_EQ(texts.BlockCount(), 2u);
    // Asking for the second block again in the third one's frame leaves the first as the only
    // block not used in it.
    texts.Get("Second", 40, true, 2, 0);
    texts.Get("Third", 40, true, 2, 0);
    texts.EndFrame();
    EXPECT_EQ(texts.BlockCount(), 2u);
    EXPECT_EQ(texts.HeldBytes(), bytesOf("Second") + bytesOf("Third"));
}

// The whole first picture, as the game makes it, with no cache, an empty one and a warm one.
TEST(MenuPicture, IsTheSameWithoutACacheWithAnEmptyOneAndAWarmOne) {
    Log::SetEcho(false);
    TempFolder dir;
    // The variables belong to the whole process, so they are copied here and put back after the
    // last picture. The copies are needed because setenv may invalidate what getenv returned.
    const std::string savedCache = getenv("XDG_CACHE_HOME") ? getenv("XDG_CACHE_HOME") : "";
    const std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    // Runs the whole game once and loads the picture it wrote. An empty cache argument clears both
    // variables: with XDG_CACHE_HOME empty the usual fallback is a folder under HOME, so HOME has
    // to be empty too.
    const auto picture = [&](const char* name, const std::string& cache) {
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        setenv("HOME", cache.empty() ? "" : savedHome.c_str(), 1);
        const std::string out = (dir.Path() / name).string();
        std::ostringstream said;
        // The seed is the same for each run, so random choices cannot make the pictures differ.
        // Both output streams are collected and shown only if the run fails.
        const int code = App::Run({"--screenshot", "MenuScreen", "--seconds", "0", "--out", out,
                                   "--assets", KICKVALE_ASSETS_DIR, "--seed", "7"},
                                  said, said);
        EXPECT_EQ(code, 0) << said.str();
        SdlPicture loaded;
        EXPECT_TRUE(SdlPicture::Load(out, loaded)) << name;
        return loaded;
    };
    // The game's statics start as in a new process only at the first run of one; the pictures
    // compared are all of later runs.
    picture("first.png", "");
    const SdlPicture none = picture("none.png", "");
    const std::string cache = (dir.Path() / "cache").string();
    const SdlPicture empty = picture("empty.png", cache);
    // Shows that the run before really wrote a cache; without this the warm run could pass by
    // simply drawing everything afresh.
    ASSERT_TRUE(fs::is_directory(fs::path(cache) / "kickvale" / "rasters"));
    const SdlPicture warm = picture("warm.png", cache);
    setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
    // A variable that was unset was saved as an empty string, so it is removed again instead of
    // being left empty.
    if (savedCache.empty()) unsetenv("XDG_CACHE_HOME");
    ASSERT_EQ(none.pixels.size(), 720u * 1280u);
    const auto same = [](const SdlPicture& a, const SdlPicture& b) {
        // The sizes are compared first because std::equal reads as many pixels from b as a has, so
        // b must not be shorter.
        return a.width == b.width && a.height == b.height &&
               std::equal(a.pixels.begin(), a.pixels.end(), b.pixels.begin(),
                          [](const SdlPicture::Pixel& p, const SdlPicture::Pixel& q) {
                              return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
                          });
    };
    EXPECT_TRUE(same(none, empty));
    EXPECT_TRUE(same(none, warm));
}

}  // namespace
}  // namespace kickvale
