#include "platform/backend/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/backend/sdl/SdlSurfaces.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTimings.h"
#include "platform/render/Sprite.h"

namespace kickvale {
namespace {

constexpr int kMaxRaster = 2048;

bool IsOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    if (surface->format->BytesPerPixel != 4) return false;
    SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & surface->format->Amask) != surface->format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

}  // namespace

SdlSpriteCache::~SdlSpriteCache() {
    Clear();
}

void SdlSpriteCache::Free(Entry& entry) {
    SDL_DestroyTexture(entry.raster.texture);
    if (entry.pixels) SDL_FreeSurface(entry.pixels);
    entry.pixels = nullptr;
}

void SdlSpriteCache::Clear() {
    for (auto& [key, entry] : textures_) Free(entry);
    for (auto& [key, entry] : turned_) Free(entry);
    textures_.clear();
    turned_.clear();
}

std::size_t SdlSpriteCache::TextureCount() const {
    std::size_t count = textures_.size() + turned_.size();
    for (const auto& [key, entry] : textures_) count += entry.tints.Count();
    for (const auto& [key, entry] : turned_) count += entry.tints.Count();
    return count;
}

int SdlSpriteCache::RasterWidth(float assetWidth, float scale, bool software) {
    const float wanted = std::max(1.0f, std::round(assetWidth * scale));
    // Finer steps for small sprites, where a few pixels show.
    const int step = software ? 2 : (wanted <= 256.0f ? 16 : wanted <= 512.0f ? 32 : 128);
    const int rounded = (static_cast<int>(wanted) + step - 1) / step * step;
    return std::clamp(rounded, step, kMaxRaster);
}

SDL_Surface* SdlSpriteCache::Rasterise(const SpriteAsset& asset, int width) {
    const std::string& file = asset.file;
    const StartupTimings::Scope timing(StartupTimings::Phase::Pictures);
    auto fileIt = files_.find(file);
    // A made sprite brings its own text; its file name is unique but names no file.
    if (fileIt == files_.end() && asset.svg.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        fileIt = files_.emplace(file, in ? bytes.str() : std::string()).first;
    }
    const std::string& bytes = asset.svg.empty() ? fileIt->second : asset.svg;
    SDL_Surface* surface = nullptr;
    if (!bytes.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // Height 0 keeps the drawing's own proportions; the draw call stretches if asked.
        surface = IMG_LoadSizedSVG_RW(rw, width, 0);
        SDL_RWclose(rw);
    }
    return InArgb8888(surface);
}

SdlSpriteCache::Raster SdlSpriteCache::WithTint(Entry& entry, Tint tint) {
    entry.lastUsed = frame_;
    if (!software_ || tint.IsWhite() || !entry.pixels) return entry.raster;
    const SdlTintedCopies::Layer layer{entry.pixels, tint};
    SDL_Texture* copy = entry.tints.Get(renderer_, std::span(&layer, 1), frame_);
    if (!copy) return entry.raster;
    Raster tinted = entry.raster;
    tinted.texture = copy;
    tinted.tinted = true;
    tinted.opaque = entry.raster.opaque && tint.a == 255;
    return tinted;
}

SdlSpriteCache::Raster SdlSpriteCache::Texture(const SpriteAsset& asset, float width, float height,
                                               Tint tint) {
    if (asset.width <= 0.0f || asset.height <= 0.0f || broken_.count(asset.file)) return {};
    // Enough pixels for the larger of the two stretches.
    const float scale = std::max(width / asset.width, height / asset.height);
    const Key key{asset.file, RasterWidth(asset.width, scale, software_)};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        SDL_Surface* surface = Rasterise(asset, std::get<1>(key));
        Raster raster;
        if (surface) {
            raster.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            raster.width = surface->w;
            raster.height = surface->h;
            raster.opaque = IsOpaque(surface);
            SDL_FreeSurface(surface);
        }
        if (!raster.texture) {
            Log::Write("Sprite could not be drawn: " + asset.file + " (" + SDL_GetError() + ")");
            broken_.insert(asset.file);
            files_.erase(asset.file);
            return {};
        }
        SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
        it = textures_.try_emplace(key).first;
        it->second.raster = raster;
    }
    Entry& entry = it->second;
    // Rasterised again rather than kept for every sprite: most are never tinted.
    if (software_ && !tint.IsWhite() && !entry.pixelsTried) {
        entry.pixelsTried = true;
        entry.pixels = Rasterise(asset, std::get<1>(key));
        if (entry.pixels &&
            (entry.pixels->w != entry.raster.width || entry.pixels->h != entry.raster.height)) {
            SDL_FreeSurface(entry.pixels);
            entry.pixels = nullptr;
        }
    }
    return WithTint(entry, tint);
}

SdlSpriteCache::Raster SdlSpriteCache::Turned(const SpriteAsset& asset, float width, float height,
                                              float degrees, bool flipX, bool flipY, Tint tint) {
    const Raster plain = Texture(asset, width, height);
    if (!plain.texture) return {};
    const int halfDegrees = static_cast<int>(std::lround(degrees * 2.0f)) % 720;
    const int drawnWidth = std::max(1, static_cast<int>(std::lround(width)));
    const int drawnHeight = std::max(1, static_cast<int>(std::lround(height)));
    const TurnedKey key{asset.file, drawnWidth, drawnHeight, halfDegrees,
                        (flipX ? 1 : 0) | (flipY ? 2 : 0)};
    auto it = turned_.find(key);
    if (it == turned_.end()) {
        const float radians = static_cast<float>(halfDegrees) * 0.5f * 3.14159265f / 180.0f;
        const auto w = static_cast<float>(drawnWidth);
        const auto h = static_cast<float>(drawnHeight);
        const float c = std::fabs(std::cos(radians));
        const float s = std::fabs(std::sin(radians));
        Raster turned;
        turned.width = static_cast<int>(std::ceil(w * c + h * s)) + 2;
        turned.height = static_cast<int>(std::ceil(w * s + h * c)) + 2;
        turned.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, turned.width, turned.height);
        if (!turned.texture) return {};
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, turned.texture);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copied, not blended, onto the clear texture: its alpha stays the sprite's own.
        SDL_SetTextureBlendMode(plain.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(plain.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(plain.texture, 255);
        const SDL_FRect dst{(static_cast<float>(turned.width) - w) * 0.5f,
                            (static_cast<float>(turned.height) - h) * 0.5f, w, h};
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, plain.texture, nullptr, &dst,
                          -static_cast<double>(halfDegrees) * 0.5, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureBlendMode(plain.texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, previous);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(turned.texture, SDL_BLENDMODE_BLEND);
        it = turned_.try_emplace(key).first;
        it->second.raster = turned;
    }
    Entry& entry = it->second;
    if (!tint.IsWhite() && !entry.pixelsTried) {
        entry.pixelsTried = true;
        entry.pixels =
            ReadBack(renderer_, entry.raster.texture, entry.raster.width, entry.raster.height);
    }
    return WithTint(entry, tint);
}

void SdlSpriteCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto& [key, entry] : textures_) entry.tints.Drop(frame_, kKeepTurnedFrames);
    for (auto it = turned_.begin(); it != turned_.end();) {
        if (frame_ - it->second.lastUsed > kKeepTurnedFrames) {
            Free(it->second);
            it = turned_.erase(it);
        } else {
            it->second.tints.Drop(frame_, kKeepTurnedFrames);
            ++it;
        }
    }
}

}  // namespace kickvale
