// The sprite blitter must leave exactly the pixels SDL's software renderer leaves when it copies
// the same texture with the same mods, whether the copy is one to one, stretched, turned, cut by
// the clip rectangle or hanging over the edge of the target.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/backend/sdl/SpriteBlitter.h"

namespace kickvale {
namespace {

// Draws random sprites twice over the same random background, once with SDL's software renderer
// into a surface and once with SpriteBlitter into a plain pixel buffer, and counts the pixels that
// differ. The fixture owns the surface and renderer, a Kind picks the sort of placement, and
// Disagreements builds each copy, runs both sides and compares them. Everything random comes from
// one seeded generator, so a failure repeats on the next run. The test body goes through the kinds
// with the blitter's vectorised setting on and then off, for each target format.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

struct Kind {
    const char* what;
    bool turned;
    bool stretched;
    bool overEdge;  // the rectangle reaches past the target's edges
    bool clipped;
};

class SpriteBlitterTest : public ::testing::TestWithParam<Uint32> {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, GetParam());
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        // As the game draws in software: nearest pixels when stretching.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    }
    // Runs even when SetUp stopped at a failed assertion, hence the null checks. The vectorised
    // setting is static and would otherwise carry over into later tests, and the renderer goes
    // before the surface it draws into.
    void TearDown() override {
        SpriteBlitter::SetVectorised(true);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // The pitch counts bytes and may be more than kWidth * 4, so the offset is added to a byte
    // pointer before the cast to pixels.
    std::uint32_t* Row(int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface_->pixels) +
                                                y * surface_->pitch);
    }

    // Pixels SDL and the blitter disagree on, over random copies of the given kind.
    int Disagreements(const Kind& kind, std::mt19937& random, int copies) {
        const auto between = [&](int a, int b) {
            return std::uniform_int_distribution<int>(a, b)(random);
        };
        const auto real = [&](float a, float b) {
            return std::uniform_real_distribution<float>(a, b)(random);
        };
        const bool alphaMatters = SDL_ISPIXELFORMAT_ALPHA(GetParam());
        // Without alpha in the format the top byte carries no colour, so it is masked out:
        // 0xff102030 and 0x00102030 count as equal on RGB888 but differ on ARGB8888.
        const std::uint32_t compared = alphaMatters ? 0xffffffffu : 0x00ffffffu;
        int apart = 0;
        for (int n = 0; n < copies; ++n) {
            const int w = between(2, 48);
            const int h = between(2, 48);
            // Clear, opaque and see-through pixels, as an antialiased sprite has.
            std::vector<std::uint32_t> image(static_cast<std::size_t>(w * h));
            for (std::uint32_t& p : image) {
                const int pick = between(0, 3);
                // A quarter of the pixels are clear, a quarter opaque and half in between. Clear
                // pixels still get a random colour, which shows up if it leaks into the result.
                const std::uint32_t alpha = pick == 0 ? 0u : pick == 1 ? 255u : between(1, 254);
                p = alpha << 24 | static_cast<std::uint32_t>(between(0, 0xffffff));
            }
            SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STATIC, w, h);
            EXPECT_NE(texture, nullptr) << SDL_GetError();
            // ASSERT_NE cannot be used in a function that returns int; -1 also fails the caller's
            // comparison with 0.
            if (!texture) return -1;
            SDL_UpdateTexture(texture, nullptr, image.data(), w * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SpriteBlitter::Tint tint;
            switch (between(0, 2)) {
                case 0:
                    break;  // white: SDL's per-pixel alpha blitter
                case 1:
                    tint.a = static_cast<std::uint8_t>(between(0, 254));  // faded
                    break;
                default:
                    // Braces evaluate their values left to right, so the four draws come in a
                    // fixed order and the sequence stays reproducible.
                    tint = {static_cast<std::uint8_t>(between(0, 255)),
                            static_cast<std::uint8_t>(between(0, 255)),
                            static_cast<std::uint8_t>(between(0, 255)),
                            static_cast<std::uint8_t>(between(0, 255))};
            }
            SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(texture, tint.a);

            SpriteBlitter::Copy copy;
            // The floor matters for small sprites: a width of 2 changed by -8 would be -6, and
            // becomes 1.
            copy.w = kind.stretched ? std::max(1.0f, w + real(-8.0f, 8.0f)) : static_cast<float>(w);
            copy.h = kind.stretched ? std::max(1.0f, h + real(-8.0f, 8.0f)) : static_cast<float>(h);
            if (kind.overEdge) {
                // Before any rounding or turning, at least one pixel column stays on the target: a
                // width of 20 puts x between -19 and 0, or between 140 and 159.
                copy.x = between(0, 1) ? real(-copy.w + 1.0f, 0.0f)
                                       : real(kWidth - copy.w, kWidth - 1.0f);
                copy.y = real(-copy.h + 1.0f, kHeight - 1.0f);
            } else {
                // The margin of 10 holds for the unturned rectangle only. A 48 by 2 strip turned
                // upright reaches about 23 pixels further up and down, so it can still cross an
                // edge.
                copy.x = real(10.0f, kWidth - copy.w - 10.0f);
                copy.y = real(10.0f, kHeight - copy.h - 10.0f);
            }
            // One to one copies land on whole pixels, as the renderer places them.
            if (!kind.stretched && !kind.turned) {
                copy.x = std::round(copy.x);
                copy.y = std::round(copy.y);
            }
            if (kind.turned) {
                copy.degrees = real(-720.0f, 720.0f);
                // An angle the blitter does not take is moved on by one degree rather than drawn
                // again, which keeps the random sequence in step.
                if (!SpriteBlitter::Handles(copy)) copy.degrees += 1.0;
            }
            SpriteBlitter::Clip clip{0, 0, kWidth, kHeight};
            if (kind.clipped) {
                // The clip starts within the first 60% of the rectangle each way. When the copy
                // hangs over the edge it may start at a negative coordinate, and both sides get it
                // unchanged.
                clip = {static_cast<int>(copy.x + copy.w * real(0.0f, 0.6f)),
                        static_cast<int>(copy.y + copy.h * real(0.0f, 0.6f)), between(4, 40),
                        between(4, 40)};
            }

            std::vector<std::uint32_t> background(static_cast<std::size_t>(kWidth * kHeight));
            for (std::uint32_t& p : background) p = static_cast<std::uint32_t>(random());
            // Written straight into the surface, behind the renderer's back; this works because
            // the previous round's copy was already flushed.
            for (int y = 0; y < kHeight; ++y) {
                std::memcpy(Row(y), background.data() + y * kWidth, kWidth * 4);
            }
            const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
            SDL_RenderSetClipRect(renderer_, &sdlClip);
            const SDL_FRect dst{copy.x, copy.y, copy.w, copy.h};
            if (kind.turned) {
                SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, copy.degrees, nullptr,
                                  SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
            }
            // SDL may queue copies, so they must be carried out before Row reads the surface.
            SDL_RenderFlush(renderer_);
            SDL_DestroyTexture(texture);

            std::vector<std::uint32_t> ours = background;
            SpriteBlitter blitter;
            blitter.Draw({ours.data(), kWidth * 4, kWidth, kHeight}, clip,
                         {image.data(), w * 4, w, h}, copy, tint);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    // XOR leaves only the bits that differ, and the mask drops those that do not
                    // matter for this format.
                    if (((Row(y)[x] ^ ours[static_cast<std::size_t>(y * kWidth + x)]) & compared) !=
                        0) {
                        ++apart;
                    }
                }
            }
        }
        return apart;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_P(SpriteBlitterTest, LeavesThePixelsSdlLeaves) {
    const Kind kinds[] = {
        {"one to one", false, false, false, false},
        {"one to one, over the edge and clipped", false, false, true, true},
        {"stretched", false, true, false, false},
        {"stretched and clipped", false, true, false, true},
        {"stretched over the edge", false, true, true, false},
        {"turned", true, false, false, false},
        {"turned, clipped", true, false, false, true},
        {"turned and stretched, over the edge", true, true, true, false},
        {"turned and stretched, clipped", true, true, false, true},
    };
    for (const bool vectorised : {true, false}) {
        SpriteBlitter::SetVectorised(vectorised);
        // Seeded anew for each setting, so both draw the same copies. The kinds share the
        // generator, so adding or moving one changes the copies of those after it.
        std::mt19937 random(17);
        for (const Kind& kind : kinds) {
            EXPECT_EQ(Disagreements(kind, random, 120), 0)
                << kind.what << (vectorised ? "" : ", a pixel at a time");
        }
    }
}

// The window's own format (no alpha) and the texture targets' format.
INSTANTIATE_TEST_SUITE_P(Formats, SpriteBlitterTest,
                         ::testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888));

}  // namespace
}  // namespace kickvale
