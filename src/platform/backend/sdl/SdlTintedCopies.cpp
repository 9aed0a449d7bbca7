/*
 * Multiplies tints into 32-bit pixel layers on the CPU, stacks the layers into one picture and
 * keeps the result as a streaming texture beside its pixels. Get finds a copy by its tints alone;
 * on a miss Compose fills a copy's buffer, which is then uploaded. Tints do not identify the
 * picture and a reused texture keeps its size, so one object must be given the same layer pixels
 * each time. The caller's frame number decides which copies Get may overwrite and Drop may free.
 */
#include "platform/backend/sdl/SdlTintedCopies.h"

#include <SDL.h>

#include <algorithm>

namespace kickvale {
namespace {

const std::uint32_t* Row(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

// Channel times tint over 255, truncated as SDL's mods do it; exact for all byte products.
std::uint8_t Modulate(std::uint8_t channel, std::uint8_t tint) {
    // A product is at most 65025, so it fits 16 bits. 200 * 128 is 25600, giving (25600 + 1 + 100)
    // >> 8 = 100, the same as 25600 / 255 cut down.
    const auto v = static_cast<std::uint16_t>(channel * tint);
    return static_cast<std::uint8_t>((v + 1u + (v >> 8)) >> 8);
}

// A row of ARGB8888 pixels tinted, byte by byte so the compiler can vectorise it.
void TintRow(const std::uint32_t* from, std::uint32_t* to, int count, SdlTintedCopies::Tint t) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    // ARGB8888 describes the 32-bit value, so blue comes first in little-endian memory.
    const std::uint8_t k[4] = {t.b, t.g, t.r, t.a};
#else
    const std::uint8_t k[4] = {t.a, t.r, t.g, t.b};
#endif
    const auto* in = reinterpret_cast<const std::uint8_t*>(from);
    auto* out = reinterpret_cast<std::uint8_t*>(to);
    for (int i = 0; i < count * 4; i += 4) {
        for (int c = 0; c < 4; ++c) out[i + c] = Modulate(in[i + c], k[c]);
    }
}

std::uint32_t TintPixel(std::uint32_t p, SdlTintedCopies::Tint t) {
    std::uint32_t out = 0;
    TintRow(&p, &out, 1, t);
    return out;
}

// Non-premultiplied "over": the colour left after drawing over, then under, onto anything
// is the colour of the result drawn onto it.
std::uint32_t Over(std::uint32_t over, std::uint32_t under) {
    const std::uint32_t fa = over >> 24;
    const std::uint32_t ua = under >> 24;
    if (fa == 0) return under;
    if (fa == 255 || ua == 0) return over;
    // The weights share a factor of 255, so sum is the resulting alpha times 255, and not zero
    // after the returns above. Alpha 128 over alpha 128 gives 32640 + 16256 = 48896, which rounds
    // to alpha 192.
    const std::uint32_t wf = fa * 255u;
    const std::uint32_t wu = ua * (255u - fa);
    const std::uint32_t sum = wf + wu;
    const auto mix = [&](int shift) {
        const std::uint32_t f = (over >> shift) & 255u;
        const std::uint32_t u = (under >> shift) & 255u;
        return (f * wf + u * wu + sum / 2u) / sum;
    };
    return ((sum + 127u) / 255u) << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
}

}  // namespace

// Must run while the renderer still exists, since SDL destroys a renderer's textures with it.
SdlTintedCopies::~SdlTintedCopies() {
    for (Copy& copy : copies_) SDL_DestroyTexture(copy.texture);
}

void SdlTintedCopies::Compose(std::span<const Layer> layers, std::uint32_t* out, int pitchBytes) {
    if (layers.empty() || !layers[0].pixels) return;
    const SDL_Surface& base = *layers[0].pixels;
    const auto outRow = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                static_cast<std::ptrdiff_t>(y) * pitchBytes);
    };
    for (int y = 0; y < base.h; ++y) TintRow(Row(base, y), outRow(y), base.w, layers[0].tint);
    for (const Layer& layer : layers.subspan(1)) {
        if (!layer.pixels) continue;
        const SDL_Surface& s = *layer.pixels;
        const Tint tint = layer.tint;
        // A layer larger than the base gets a negative offset and is cropped: 13 pixels over 10
        // give left = -1, so x runs from 1 to 10.
        const int left = (base.w - s.w) / 2;
        const int top = (base.h - s.h) / 2;
        for (int y = std::max(0, -top); y < s.h && top + y < base.h; ++y) {
            const std::uint32_t* from = Row(s, y);
            std::uint32_t* to = outRow(top + y);
            for (int x = std::max(0, -left); x < s.w && left + x < base.w; ++x) {
                to[left + x] = Over(TintPixel(from[x], tint), to[left + x]);
            }
        }
    }
}

SDL_Texture* SdlTintedCopies::Get(SDL_Renderer* renderer, std::span<const Layer> layers,
                                  std::uint64_t frame, const std::uint32_t** pixels) {
    if (layers.empty() || !layers[0].pixels) return nullptr;
    const auto sameTints = [&](const Copy& copy) {
        return std::equal(copy.tints.begin(), copy.tints.end(), layers.begin(), layers.end(),
                          [](const Tint& t, const Layer& l) { return t == l.tint; });
    };
    Copy* reuse = nullptr;
    for (Copy& copy : copies_) {
        if (sameTints(copy)) {
            copy.lastUsed = frame;
            if (pixels) *pixels = copy.pixels.data();
            return copy.texture;
        }
        if (copy.lastUsed < frame && (!reuse || copy.lastUsed < reuse->lastUsed)) reuse = &copy;
    }
    if (!reuse) {
        const SDL_Surface& base = *layers[0].pixels;
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, base.w, base.h);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        reuse = &copies_.emplace_back();
        reuse->texture = texture;
    }
    const SDL_Surface& base = *layers[0].pixels;
    reuse->pixels.resize(static_cast<std::size_t>(base.w) * static_cast<std::size_t>(base.h));
    Compose(layers, reuse->pixels.data(), base.w * 4);
    // Cleared before the upload: if that fails, the copy matches no tints and a later call cannot
    // return its stale texture.
    reuse->tints.clear();
    if (SDL_UpdateTexture(reuse->texture, nullptr, reuse->pixels.data(), base.w * 4) != 0) {
        return nullptr;
    }
    for (const Layer& layer : layers) reuse->tints.push_back(layer.tint);
    reuse->lastUsed = frame;
    if (pixels) *pixels = reuse->pixels.data();
    return reuse->texture;
}

void SdlTintedCopies::Drop(std::uint64_t frame, std::uint64_t keep) {
    std::erase_if(copies_, [&](const Copy& copy) {
        // The subtraction is unsigned, so frame must not be behind lastUsed. With keep 300 at
        // frame 1000, a copy last used at 700 stays and one at 699 goes.
        if (frame - copy.lastUsed <= keep) return false;
        SDL_DestroyTexture(copy.texture);
        return true;
    });
}

}  // namespace kickvale
