#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace kickvale {

// For the software renderer, which tints slowly: a tinted or faded copy goes through SDL's
// generic per-pixel modulation, about three times as dear as a plain blended copy. This keeps
// copies of one picture with the tint already multiplied in, to be copied with plain blending,
// and tints a copy again only when its tint changes. A picture of several layers (a line of
// text over its outline) is composed into one copy, so it is blended onto the screen once.
class SdlTintedCopies {
public:
    // Multiplies colour and alpha as SDL's colour and alpha mods do; white leaves a picture be.
    struct Tint {
        std::uint8_t r = 255;
        std::uint8_t g = 255;
        std::uint8_t b = 255;
        std::uint8_t a = 255;

        bool IsWhite() const { return (r & g & b & a) == 255; }
        friend bool operator==(const Tint&, const Tint&) = default;
    };
    struct Layer {
        const SDL_Surface* pixels = nullptr;  // ARGB8888, not premultiplied
        Tint tint;
    };

    SdlTintedCopies() = default;
    ~SdlTintedCopies();
    SdlTintedCopies(const SdlTintedCopies&) = delete;
    SdlTintedCopies& operator=(const SdlTintedCopies&) = delete;

    // A texture of the first layer's size holding the layers tinted and laid back to front, each
    // centred on the first; to be copied with plain blending and no mods. Null when no texture
    // can be made. A copy used this frame is not tinted again for another tint: a picture drawn
    // in several tints (a row of pennants) keeps a copy per tint rather than re-tinting one
    // copy for every draw.
    // Its pixels (ARGB8888, the first layer's width a row) go to pixels when asked for.
    SDL_Texture* Get(SDL_Renderer* renderer, std::span<const Layer> layers, std::uint64_t frame,
                     const std::uint32_t** pixels = nullptr);
    // Frees the copies not used for more than keep frames.
    void Drop(std::uint64_t frame, std::uint64_t keep);
    std::size_t Count() const { return copies_.size(); }

    // The composition itself, into ARGB8888 pixels of the first layer's size. Drawing the result
    // over a picture gives what drawing each layer over it in turn, tinted, would.
    static void Compose(std::span<const Layer> layers, std::uint32_t* out, int pitchBytes);

private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        // What the texture holds, for drawing it without SDL.
        std::vector<std::uint32_t> pixels;
        std::vector<Tint> tints;
        std::uint64_t lastUsed = 0;
    };
    std::vector<Copy> copies_;
};

}  // namespace kickvale
