#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/LookRuns.h"
#include "platform/backend/sdl/SdlBackdrop.h"
#include "platform/backend/sdl/SdlSpriteCache.h"
#include "platform/backend/sdl/SdlTextCache.h"
#include "platform/backend/sdl/SpriteBlitter.h"
#include "platform/core/Color.h"
#include "platform/files/FileSystem.h"
#include "platform/render/RenderList.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace kickvale {

// Draws render lists on an SDL renderer, letterboxed into its current target.
class SdlRenderer {
public:
    // software: the renderer draws on the CPU, where blending and scaling are dear. Sprites
    // and fonts are read through files.
    SdlRenderer(SDL_Renderer* renderer, bool software, FileSystem& files = FileSystem::Disk());
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws a whole picture on the current target: the bars black, the picture in clearColor,
    // then the items, clipped to the picture. Nothing under an opaque sprite that covers the
    // picture is drawn; in software the bottom items that stay the same come from a backdrop.
    void DrawScene(const Letterbox& box, Color clearColor, const std::vector<DrawItem>& items);
    // More items over the picture just drawn.
    void Draw(const std::vector<DrawItem>& items);
    void End();
    // Once per presented frame, after End: lets the caches drop what is no longer drawn.
    void EndFrame();
    // Forgets every raster and the backdrop (the output changed size).
    void ClearCaches();
    // Software: small sprites are drawn straight into the window's pixels (on by default); off,
    // SDL draws them (the tests compare the two).
    void SetDirectSprites(bool on) { directSprites_ = on; }
    // Sprites drawn straight into the window's pixels in the last picture.
    std::size_t DrawnDirectly() const { return drawnDirectly_; }

    // Software: frames a small sprite's turned or tinted look must have been kept to be drawn
    // from a copy of it; a particle keeps its look for three or four at most.
    static constexpr int kSteadyFrames = 8;

    // Width of a text outline, in output pixels.
    static int OutlinePixels(float fontSize, float scale);

    SdlSpriteCache& Sprites() { return sprites_; }
    SdlTextCache& Texts() { return texts_; }
    const SdlSpriteCache& Sprites() const { return sprites_; }
    const SdlTextCache& Texts() const { return texts_; }
    // Null unless drawing in software.
    const SdlBackdrop* Backdrop() const { return backdrop_.get(); }

private:
    // Paints the bars and, unless a sprite hides it, the picture below items [0, end); returns
    // the first item worth drawing.
    std::size_t ClearUnder(int outputWidth, int outputHeight, Color clearColor,
                           const std::vector<DrawItem>& items, std::size_t end);
    bool CoversPicture(const DrawItem& item);
    // A sprite that shows on the picture: worth rasterising.
    bool OnPicture(const DrawItem& item) const;
    // Makes the rasters the items need that are not held yet, together.
    void Prefetch(const std::vector<DrawItem>& items);
    void DrawRange(const std::vector<DrawItem>& items, std::size_t first, std::size_t end);
    void DrawSprite(const DrawItem& item);
    // Whether a small sprite has looked as it does for kSteadyFrames frames in a row.
    bool SteadyLook(const DrawItem& item, float width, float height, SdlSpriteCache::Tint tint);
    void DrawWithMods(const DrawItem& item, const SpriteAsset& asset, Vec2 center, float width,
                      float height);
    // Draws a small sprite as DrawWithMods or a plain copy would, or (sameLook: steady) as its
    // turned or tinted copy is copied, without SDL; false when it cannot here.
    bool DrawDirect(const DrawItem& item, const SpriteAsset& asset, Vec2 center, float width,
                    float height, SdlSpriteCache::Tint tint, bool sameLook);
    // The window's pixels, once what SDL has queued is drawn; false when drawing into a
    // texture or in a form the blitter does not know.
    bool OpenWindowPixels();
    void DrawRect(const DrawItem& item);
    void DrawText(const DrawItem& item);
    // Software: blits a line of text as DrawText would have SDL copy it; false when it cannot.
    bool DrawLineDirect(const SdlTextCache::Line& line, Vec2 at, SdlSpriteCache::Tint fill,
                        SdlSpriteCache::Tint outline);
    void DrawTrail(const DrawItem& item);
    // The picture, narrowed to the current item's clip when it has one.
    void RestoreClip();
    void ClipTo(const Bounds& clip);

    SDL_Renderer* renderer_ = nullptr;
    SdlSpriteCache sprites_;
    SdlTextCache texts_;
    std::unique_ptr<SdlBackdrop> backdrop_;
    Letterbox box_;
    Bounds clip_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SdlSpriteCache::Wanted> wanted_;
    // Software: output pixels up to which a sprite whose look is not steady is drawn
    // with SDL's mods rather than a turned or tinted copy, and up to which a sprite SDL
    // would copy that way (or plainly) is blitted straight into the window's pixels instead:
    // SDL's bookkeeping costs about 2 microseconds a copy, more than the pixels of a particle.
    static constexpr float kSmallPixels = 96.0f * 96.0f;
    LookRuns looks_;
    bool directSprites_ = true;
    std::size_t drawnDirectly_ = 0;
    SpriteBlitter blitter_;
    SpriteBlitter::Target window_;
    bool windowOpen_ = false;  // window_ holds the pixels and nothing SDL queued is pending
    SpriteBlitter::Clip clipRect_;
};

}  // namespace kickvale
