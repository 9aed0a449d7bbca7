#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/sdl/RasterDiskCache.h"
#include "platform/backend/sdl/SdlTintedCopies.h"
#include "platform/files/FileSystem.h"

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
//
// What is held has a budget: past it, the rasters used least recently (never those of the frame
// just drawn) are dropped at the end of a frame. Large rasters can be kept on disk between runs
// (UseDiskCache); the rasters of a new picture are made together on several threads (Prefetch).
// A raster is the same, pixel for pixel, however it was made.
class SdlSpriteCache {
public:
    using Tint = SdlTintedCopies::Tint;
    static constexpr std::size_t kDefaultBudgetBytes = 16u << 20;
    // Threads that make rasters together: enough for the few large ones of a screen.
    static constexpr unsigned kMakers = 4;
    // Bytes of rasters being made or waiting for their textures at once (one larger is made
    // alone): beside the textures they become, they are what a new screen's first frame adds.
    static constexpr std::size_t kInFlightBytes = 6u << 20;

    // A sprite about to be drawn over width x height output pixels.
    struct Wanted {
        const SpriteAsset* asset = nullptr;
        float width = 0.0f;
        float height = 0.0f;
        // Software: its pixels are wanted, to tint or to draw straight into the window.
        bool keepPixels = false;
    };
    struct Raster {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel fully covered: no blending needed
        bool tinted = false;  // the tint asked for is in the texture: copy it without mods
        // Software: the texture's pixels (ARGB8888), where they are kept.
        const std::uint32_t* pixels = nullptr;
        int pitch = 0;  // bytes
    };

    // Sprite files are read through fileSystem.
    SdlSpriteCache(SDL_Renderer* renderer, bool software,
                   FileSystem& fileSystem = FileSystem::Disk())
        : renderer_(renderer), software_(software), fileSystem_(fileSystem) {}
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    bool Software() const { return software_; }

    // A texture for drawing the sprite over width x height output pixels; no texture (logged
    // once per sprite) when the file is missing or does not rasterise. Software: with the tint
    // in it, unless the tint is white.
    Raster Texture(const SpriteAsset& asset, float width, float height, Tint tint = {});
    // Software only: the untinted raster with its pixels, kept while the raster is, for drawing
    // it without SDL. No pixels when there is no raster.
    Raster WithPixels(const SpriteAsset& asset, float width, float height);
    // Software only: the sprite turned counter-clockwise by degrees (and flipped) inside its
    // bounding box, to be copied one to one centred on the sprite's centre, tinted. Leaves the
    // render target's clip rectangle unset when it had to draw one. keepPixels: with the
    // pixels of what is to be copied.
    Raster Turned(const SpriteAsset& asset, float width, float height, float degrees, bool flipX,
                  bool flipY, Tint tint = {}, bool keepPixels = false, bool skipChanging = false);
    // skipChanging: no copy (no texture) for a look of a sprite whose look changed since the
    // last frame (a banner swinging in), which would be used once; the caller turns the raster
    // as it draws.
    // Turned copies drawn so far: each leaves the render target's clip rectangle unset.
    std::uint64_t TurnedMade() const { return turnedMade_; }

    // Raster width used for a sprite drawn at the given scale of its own size.
    static int RasterWidth(float assetWidth, float scale, bool software);

    // Makes the rasters among wanted that are not held yet, all together: each is read from the
    // disk cache or rasterised, on up to kMakers threads.
    void Prefetch(const std::vector<Wanted>& wanted);
    // Keeps large rasters in folder (made when first written) between runs; empty: none.
    void UseDiskCache(const std::string& folder);
    const RasterDiskCache* DiskCache() const { return disk_.get(); }
    void SetBudget(std::size_t bytes) { budget_ = bytes; }

    // Called once per presented frame: turned and tinted copies unused for a while are dropped,
    // and the least recently used rasters while more than the budget is held.
    void EndFrame();
    void Clear();
    // Rasters, turned rasters and tinted copies held.
    std::size_t TextureCount() const;
    // Their pixels' bytes, with the pixels kept for tinting.
    std::size_t HeldBytes() const;
    // Rasters made since the cache was created: rasterised, or read from the disk cache.
    int Rasterised() const { return rasterised_; }
    int ReadFromDisk() const { return readFromDisk_; }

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

    using Pixels = RasterDiskCache::Raster;
    struct Source {
        std::string bytes;  // empty: the file could not be read
        std::uint64_t hash = 0;
    };
    struct Made {
        Pixels pixels;
        bool fromDisk = false;
    };

    // The sprite's SVG text, read once (a made sprite's own text).
    const Source& SourceOf(const SpriteAsset& asset);
    // The raster of a source at a width: from the disk cache, or rasterised and then stored
    // there when large. Touches nothing shared: runs on any thread.
    Made Make(const Source& source, int width) const;
    // A texture holding pixels, under key; false (logged once) when there is none.
    bool Adopt(const Key& key, const std::string& file, Made made, bool keepPixels);
    int RasterWidthOf(const SpriteAsset& asset, float width, float height) const;
    // The entry of a sprite at a size, made when missing (null when it cannot be); its pixels
    // kept when asked for.
    Entry* Find(const SpriteAsset& asset, float width, float height, bool keepPixels);
    void Erased() { recent_.clear(); }
    Raster WithTint(Entry& entry, Tint tint);
    static void Free(Entry& entry);
    static std::size_t BytesOf(const Entry& entry);
    // Drops the least recently used rasters, not used in this frame, while what is held and
    // coming bytes more would pass the budget.
    void KeepToBudget(std::size_t coming = 0);

    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    FileSystem& fileSystem_;
    std::map<Key, Entry> textures_;
    // Entries found for the picture being drawn, by sprite and raster width: a frame looks up
    // hundreds of particles, and a key by file name costs a copy of the name each time. Only
    // for one picture, while every sprite it draws is alive; forgotten when entries go.
    struct RecentHash {
        std::size_t operator()(const std::pair<const SpriteAsset*, int>& k) const {
            return std::hash<const void*>()(k.first) ^
                   static_cast<std::size_t>(k.second) * 0x9e3779b9u;
        }
    };
    std::unordered_map<std::pair<const SpriteAsset*, int>, Entry*, RecentHash> recent_;
    std::map<TurnedKey, Entry> turned_;
    // By file: the look last asked for that had no turned copy, and in which frame.
    struct TurnedMiss {
        TurnedKey key;
        std::uint64_t frame = 0;
    };
    std::map<std::string, TurnedMiss> turnedMisses_;
    std::uint64_t turnedMade_ = 0;
    std::map<std::string, Source> files_;  // by file
    std::set<std::string> broken_;
    std::unique_ptr<RasterDiskCache> disk_;
    bool stored_ = false;  // something was written to the disk cache since it was last pruned
    std::size_t budget_ = kDefaultBudgetBytes;
    std::uint64_t frame_ = 0;
    int rasterised_ = 0;
    int readFromDisk_ = 0;
};

}  // namespace kickvale
