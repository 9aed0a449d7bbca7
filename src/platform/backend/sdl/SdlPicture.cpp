/*
 * Decodes an image file through SDL2_image, converts it to one known pixel format and copies it
 * row by row into a plain array, releasing both SDL surfaces on the way. The output is touched
 * only once decoding and conversion have both succeeded.
 */
#include "platform/backend/sdl/SdlPicture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace kickvale {

bool SdlPicture::Load(const std::string& path, SdlPicture& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so rows are stepped by it and
        // not by the pixel count.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // A packed 32-bit word: the channel order in memory depends on the machine.
            const Uint32 word = reinterpret_cast<const Uint32*>(row)[x];
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            Uint8 a = 0;
            SDL_GetRGBA(word, rgba->format, &r, &g, &b, &a);
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) +
                       static_cast<std::size_t>(x)] = {r, g, b, a};
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace kickvale
