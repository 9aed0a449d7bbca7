#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/backend/sdl/SdlTintedCopies.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace kickvale {

struct SpriteAsset;

// SVG sprites rasterised for one renderer at about the size they are drawn, so they stay sharp
// in any window. On a GPU sizes are rounded up to coarse steps (an animated scale reuses
// textures) and scaling is smooth. The software renderer scales slowly and coarsely and turns
// a picture anew on every copy, so there rasters come within a pixel of the drawn size and
// turned sprites are kept turned, by the half degree, while they are in use, and tinted
// sprites are kept tinted (see SdlTintedCopies).
class SdlSpriteCache {
public:
    using Tint = SdlTintedCopies::Tint;
    struct Raster {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel fully covered: no blending needed
        bool tinted = false;  // the tint asked for is in the texture: copy it without mods
    };

    SdlSpriteCache(SDL_Renderer* renderer, bool software)
        : renderer_(renderer), software_(software) {}
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    bool Software() const { return software_; }

    // A texture for drawing the sprite over width x height output pixels; no texture (logged
    // once per sprite) when the file is missing or does not rasterise. Software: with the tint
    // in it, unless the tint is white.
    Raster Texture(const SpriteAsset& asset, float width, float height, Tint tint = {});
    // Software only: the sprite turned counter-clockwise by degrees (and flipped) inside its
    // bounding box, to be copied one to one centred on the sprite's centre, tinted. Leaves the
    // render target's clip rectangle unset when it had to draw one.
    Raster Turned(const SpriteAsset& asset, float width, float height, float degrees, bool flipX,
                  bool flipY, Tint tint = {});

    // Raster width used for a sprite drawn at the given scale of its own size.
    static int RasterWidth(float assetWidth, float scale, bool software);

    // Called once per presented frame: turned and tinted copies unused for a while are dropped.
    void EndFrame();
    void Clear();
    // Rasters, turned rasters and tinted copies held.
    std::size_t TextureCount() const;

    static constexpr std::uint64_t kKeepTurnedFrames = 120;

private:
    using Key = std::tuple<std::string, int>;  // file (unique for made sprites too), raster width
    // file, drawn width and height, half degrees, flips
    using TurnedKey = std::tuple<std::string, int, int, int, int>;
    struct Entry {
        Raster raster;
        // The raster's pixels, kept from the first tinted draw on; without them SDL tints.
        SDL_Surface* pixels = nullptr;
        bool pixelsTried = false;
        SdlTintedCopies tints;
        std::uint64_t lastUsed = 0;
    };

    SDL_Surface* Rasterise(const SpriteAsset& asset, int width);
    Raster WithTint(Entry& entry, Tint tint);
    static void Free(Entry& entry);

    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    std::map<Key, Entry> textures_;
    std::map<TurnedKey, Entry> turned_;
    std::map<std::string, std::string> files_;  // file contents, read once
    std::set<std::string> broken_;
    std::uint64_t frame_ = 0;
};

}  // namespace kickvale
