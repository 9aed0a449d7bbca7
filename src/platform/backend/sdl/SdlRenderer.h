#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/RenderList.h"
#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/SdlSpriteCache.h"
#include "platform/backend/sdl/SdlTextCache.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace kickvale {

// Draws render lists on an SDL renderer, letterboxed into its current target.
class SdlRenderer {
public:
    // software: the renderer draws on the CPU, where blending and scaling are dear.
    SdlRenderer(SDL_Renderer* renderer, bool software);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the target (bars black, the picture in clearColor) and clips to the picture.
    void Begin(const Letterbox& box, Color clearColor);
    void Draw(const std::vector<DrawItem>& items);
    void End();
    // Once per presented frame, after End: lets the caches drop what is no longer drawn.
    void EndFrame();

    // Width of a text outline, in output pixels.
    static int OutlinePixels(float fontSize, float scale);

    SdlSpriteCache& Sprites() { return sprites_; }
    SdlTextCache& Texts() { return texts_; }

private:
    void DrawSprite(const DrawItem& item);
    void DrawRect(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void DrawTrail(const DrawItem& item);
    void RestoreClip();

    SDL_Renderer* renderer_ = nullptr;
    SdlSpriteCache sprites_;
    SdlTextCache texts_;
    Letterbox box_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace kickvale
