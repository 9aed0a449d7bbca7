#pragma once

#include <SDL.h>

namespace kickvale {

// surface in ARGB8888, the window's own channel order, in which software copies take SDL's fast
// paths. A surface in another order is freed for its converted copy; null when that fails.
inline SDL_Surface* InArgb8888(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// A target texture's pixels (null: the window's), read back into a new ARGB8888 surface; null
// when they cannot be read. The renderer's target is left as it was.
inline SDL_Surface* ReadBack(SDL_Renderer* renderer, SDL_Texture* target, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    const bool ok = SDL_SetRenderTarget(renderer, target) == 0 &&
                    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(renderer, previous);
    if (ok) return surface;
    SDL_FreeSurface(surface);
    return nullptr;
}

}  // namespace kickvale
