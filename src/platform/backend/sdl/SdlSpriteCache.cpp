#include "platform/backend/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/Sprite.h"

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

void SdlSpriteCache::Clear() {
    for (auto& [key, raster] : textures_) SDL_DestroyTexture(raster.texture);
    for (auto& [key, turned] : turned_) SDL_DestroyTexture(turned.raster.texture);
    textures_.clear();
    turned_.clear();
}

int SdlSpriteCache::RasterWidth(float assetWidth, float scale, bool software) {
    const float wanted = std::max(1.0f, std::round(assetWidth * scale));
    // Finer steps for small sprites, where a few pixels show.
    const int step = software ? 2 : (wanted <= 256.0f ? 16 : wanted <= 512.0f ? 32 : 128);
    const int rounded = (static_cast<int>(wanted) + step - 1) / step * step;
    return std::clamp(rounded, step, kMaxRaster);
}

SdlSpriteCache::Raster SdlSpriteCache::Texture(const SpriteAsset& asset, float width,
                                               float height) {
    if (asset.width <= 0.0f || asset.height <= 0.0f || broken_.count(asset.file)) return {};
    // Enough pixels for the larger of the two stretches.
    const float scale = std::max(width / asset.width, height / asset.height);
    const Key key{asset.file, RasterWidth(asset.width, scale, software_)};
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;

    auto fileIt = files_.find(asset.file);
    if (fileIt == files_.end()) {
        std::ifstream in(asset.file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        fileIt = files_.emplace(asset.file, in ? bytes.str() : std::string()).first;
    }
    const std::string& bytes = fileIt->second;
    SDL_Surface* surface = nullptr;
    if (!bytes.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // Height 0 keeps the drawing's own proportions; the draw call stretches if asked.
        surface = IMG_LoadSizedSVG_RW(rw, std::get<1>(key), 0);
        SDL_RWclose(rw);
    }
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // The window's own channel order: software copies then take SDL's fast paths.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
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
    textures_.emplace(key, raster);
    return raster;
}

SdlSpriteCache::Raster SdlSpriteCache::Turned(const SpriteAsset& asset, float width, float height,
                                              float degrees, bool flipX, bool flipY) {
    const Raster plain = Texture(asset, width, height);
    if (!plain.texture) return {};
    const int halfDegrees = static_cast<int>(std::lround(degrees * 2.0f)) % 720;
    const int drawnWidth = std::max(1, static_cast<int>(std::lround(width)));
    const int drawnHeight = std::max(1, static_cast<int>(std::lround(height)));
    const TurnedKey key{asset.file, drawnWidth, drawnHeight, halfDegrees,
                        (flipX ? 1 : 0) | (flipY ? 2 : 0)};
    if (auto it = turned_.find(key); it != turned_.end()) {
        it->second.lastUsed = frame_;
        return it->second.raster;
    }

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
    turned_.emplace(key, TurnedRaster{turned, frame_});
    return turned;
}

void SdlSpriteCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = turned_.begin(); it != turned_.end();) {
        if (frame_ - it->second.lastUsed > kKeepTurnedFrames) {
            SDL_DestroyTexture(it->second.raster.texture);
            it = turned_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kickvale
