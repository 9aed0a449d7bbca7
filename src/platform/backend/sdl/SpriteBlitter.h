#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/SdlTintedCopies.h"

namespace kickvale {

// Draws an ARGB8888 picture straight into 32-bit pixels as SDL's software renderer draws a
// texture with SDL_RenderCopyF or SDL_RenderCopyExF, blending, with colour and alpha mods: the
// same pixels picked when it is stretched or turned, the same arithmetic when it is blended.
// SDL spends about two microseconds of bookkeeping on every copy, and makes and frees two
// pictures for every turned one; hundreds of small sprites a frame (particles) cost far more
// in those calls than in their pixels.
class SpriteBlitter {
public:
    using Tint = SdlTintedCopies::Tint;

    struct Target {
        std::uint32_t* pixels = nullptr;
        int pitch = 0;  // bytes from one row to the next
        int width = 0;
        int height = 0;
    };
    struct Image {
        const std::uint32_t* pixels = nullptr;  // ARGB8888, not premultiplied
        int pitch = 0;
        int width = 0;
        int height = 0;
    };
    // Whole pixels of the target that may change: SDL's clip rectangle.
    struct Clip {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    // Where the copy goes, as SDL is given it: the destination rectangle and the angle SDL
    // turns it by (degrees, clockwise on screen, about the rectangle's centre).
    struct Copy {
        float x = 0.0f;
        float y = 0.0f;
        float w = 0.0f;
        float h = 0.0f;
        double degrees = 0.0;
    };

    // False for the copies SDL draws another way (turned by a multiple of 90 degrees).
    static bool Handles(const Copy& copy);
    void Draw(const Target& target, const Clip& clip, const Image& image, const Copy& copy,
              Tint tint);

    // Rows are blended eight pixels at a time where the processor has AVX2; off, one at a time
    // (the same pixels, for the tests).
    static void SetVectorised(bool on);

private:
    void DrawUnturned(const Target& target, const Clip& clip, const Image& image, const Copy& copy,
                      Tint tint);
    void DrawTurned(const Target& target, const Clip& clip, const Image& image, const Copy& copy,
                    Tint tint);
    // Pixels picked by SDL's nearest stretch from count source pixels onto size: source
    // offsets, one per pixel drawn.
    static void Stretch(std::vector<int>& picks, int from, int to);
    // With mods SDL blends by its generic blitter, without by its per-pixel alpha one.
    static void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int count, Tint tint,
                         bool generic);

    std::vector<std::uint32_t> row_;
    std::vector<std::uint32_t> stretched_;
    std::vector<int> columns_;
    std::vector<int> rows_;
};

}  // namespace kickvale
