// The floor for the start-up figures: a small SDL program doing the least a first picture
// needs, as the game's screenshots do it: start SDL's offscreen video, a 720 x 1280 window, the
// software renderer, one clear and present, the picture read back and written as a PNG.
//   kickvale_bench_sdl_floor OUT.png
#include <SDL.h>
#include <SDL_image.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          720, 1280, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 7, 13, 36, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    const bool ok = picture &&
                    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         picture->pixels, picture->pitch) == 0 &&
                    IMG_SavePNG(picture, argv[1]) == 0;
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
