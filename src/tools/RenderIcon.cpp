// Draws the application icon (our own SVG) as a square PNG of a given size, with the
// rasteriser the game draws its sprites with. Used by the build for the installed icons:
//   kickvale_render_icon kickvale.svg 48 out/48/kickvale.png
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/backend/sdl/PngEncoder.h"

int main(int argc, char** argv) {
    int size = 0;
    const std::string sizeText = argc == 4 ? argv[2] : "";
    const auto parsed = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (argc != 4 || parsed.ec != std::errc() || size < 1 || size > 4096) {
        std::fprintf(stderr, "usage: kickvale_render_icon ICON.svg SIZE OUT.png\n");
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* drawn = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    SDL_Surface* argb =
        drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (drawn) SDL_FreeSurface(drawn);
    if (!argb || argb->w != size || argb->h != size) {
        std::fprintf(stderr, "kickvale_render_icon: %s does not draw as a %d px square: %s\n",
                     argv[1], size, SDL_GetError());
        return 1;
    }
    const std::string png = kickvale::PngEncoder::Encode(
        static_cast<const std::uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch);
    SDL_FreeSurface(argb);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    if (png.empty() || !out) {
        std::fprintf(stderr, "kickvale_render_icon: %s could not be written\n", argv[3]);
        return 1;
    }
    return 0;
}
