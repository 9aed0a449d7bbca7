#include "platform/backend/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/backend/sdl/SdlSurfaces.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTimings.h"
#include "platform/files/FileSystem.h"
#include "platform/render/Sprite.h"

namespace kickvale {
namespace {

constexpr int kMaxRaster = 2048;

bool IsOpaque(const std::vector<std::uint32_t>& argb) {
    // Alpha is the top byte of an ARGB8888 value, so one pixel below 0xff there makes the whole
    // raster not opaque.
    return std::all_of(argb.begin(), argb.end(), [](std::uint32_t p) { return p >> 24 == 0xff; });
}

// A new ARGB8888 surface holding a copy of the pixels; null when none can be made.
SDL_Surface* SurfaceOf(const RasterDiskCache::Raster& pixels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Copied row by row because SDL may pad the surface's rows, while the raster's rows are
    // packed.
    for (int y = 0; y < pixels.height; ++y) {
        std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                    pixels.argb.data() + static_cast<std::size_t>(y) * pixels.width,
                    static_cast<std::size_t>(pixels.width) * 4);
    }
    return surface;
}

// The version of the SVG rasteriser, which a raster kept on disk must have been made by.
std::uint32_t RasteriserVersion() {
    const SDL_version* v = IMG_Linked_Version();
    return static_cast<std::uint32_t>(v->major) << 16 | static_cast<std::uint32_t>(v->minor) << 8 |
           v->patch;
}

}  // namespace

// The renderer must outlive the cache: destroying a renderer also frees its textures, which Clear
// would then destroy a second time.
SdlSpriteCache::~SdlSpriteCache() {
    Clear();
}

// The raster keeps its old texture pointer, so an entry must be erased or its map cleared straight
// after this, as the callers do.
void SdlSpriteCache::Free(Entry& entry) {
    SDL_DestroyTexture(entry.raster.texture);
    if (entry.pixels) SDL_FreeSurface(entry.pixels);
    entry.pixels = nullptr;
}

void SdlSpriteCache::Clear() {
    Erased();
    for (auto& [key, entry] : textures_) Free(entry);
    for (auto& [key, entry] : turned_) Free(entry);
    textures_.clear();
    turned_.clear();
    turnedMisses_.clear();
}

std::size_t SdlSpriteCache::TextureCount() const {
    std::size_t count = textures_.size() + turned_.size();
    for (const auto& [key, entry] : textures_) count += entry.tints.Count();
    for (const auto& [key, entry] : turned_) count += entry.tints.Count();
    return count;
}

int SdlSpriteCache::RasterWidth(float assetWidth, float scale, bool software) {
    const float wanted = std::max(1.0f, std::round(assetWidth * scale));
    // Finer steps for small sprites, where a few pixels show. In software a small sprite gets
    // a raster of its own size, so it is copied one to one rather than stretched (a particle
    // shrinking through every size).
    const int step = software ? (wanted <= 96.0f ? 1 : 2)
                              : (wanted <= 256.0f ? 16 : wanted <= 512.0f ? 32 : 128);
    const int rounded = (static_cast<int>(wanted) + step - 1) / step * step;
    return std::clamp(rounded, step, kMaxRaster);
}

// The reference stays valid while other files are added, since map nodes do not move; Prefetch
// relies on this. Only erasing the file's own entry ends it. An unreadable file is held as empty
// text, which Make answers with an empty raster.
const SdlSpriteCache::Source& SdlSpriteCache::SourceOf(const SpriteAsset& asset) {
    auto it = files_.find(asset.file);
    if (it == files_.end()) {
        Source source;
        if (!asset.svg.empty()) {
            // A made sprite brings its own text; its file name is unique but names no file.
            source.bytes = asset.svg;
        } else {
            source.bytes = fileSystem_.ReadFile(asset.file).value_or(std::string());
        }
        source.hash = RasterDiskCache::Hash(source.bytes.data(), source.bytes.size());
        it = files_.emplace(asset.file, std::move(source)).first;
    }
    return it->second;
}

SdlSpriteCache::Made SdlSpriteCache::Make(const Source& source, int width) const {
    Made made;
    // An empty raster is how failure is reported; Adopt turns it into a broken sprite.
    if (source.bytes.empty()) return made;
    // The key comes from the content, not the file name, so an edited sprite does not match its
    // old raster.
    const RasterDiskCache::Key diskKey{source.hash, source.bytes.size(), width};
    if (disk_) {
        if (std::optional<Pixels> kept = disk_->Load(diskKey)) {
            made.pixels = std::move(*kept);
            made.fromDisk = true;
            return made;
        }
    }
    // The stream reads the source's bytes in place, so the source must stay put until the load is
    // over. Closing the stream leaves the bytes alone.
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    // Height 0 keeps the drawing's own proportions; the draw call stretches if asked.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    // nanosvg paints RGBA bytes; in any other format the surface goes through SDL's converter.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ABGR8888) {
        surface = InArgb8888(surface);
    }
    if (!surface) return made;
    const bool swap = surface->format->format == SDL_PIXELFORMAT_ABGR8888;
    Pixels& pixels = made.pixels;
    pixels.width = surface->w;
    pixels.height = surface->h;
    // The result is packed, width pixels to a row, whatever the surface's pitch is; hence the
    // separate row pointers below.
    pixels.argb.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        std::uint32_t* out = pixels.argb.data() + static_cast<std::size_t>(y) * surface->w;
        for (int x = 0; x < surface->w; ++x) {
            // For example 0x80112233 becomes 0x80332211: alpha and green stay, the outer two
            // colour bytes swap.
            const std::uint32_t p = row[x];
            // ABGR8888 to ARGB8888: red and blue change places.
            out[x] = swap ? (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16 : p;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    pixels.opaque = IsOpaque(pixels.argb);
    // Only fresh rasters get here, as those loaded from disk returned early. Pruning the folder is
    // left to EndFrame.
    if (disk_ && RasterDiskCache::Keeps(pixels.width, pixels.height)) {
        disk_->Store(diskKey, pixels);
    }
    return made;
}

// Must run on the renderer's thread. An empty raster, a failed texture and a failed upload all end
// the same way: the file goes into broken_, and from then on Texture and Prefetch skip it at every
// size.
bool SdlSpriteCache::Adopt(const Key& key, const std::string& file, Made made, bool keepPixels) {
    const StartupTimings::Scope timing(StartupTimings::Phase::Pictures);
    const Pixels& pixels = made.pixels;
    Raster raster;
    if (!pixels.argb.empty()) {
        raster.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
        // A texture without its pixels is destroyed at once, so a null texture is the single sign
        // of failure below.
        if (raster.texture &&
            SDL_UpdateTexture(raster.texture, nullptr, pixels.argb.data(), pixels.width * 4) != 0) {
            SDL_DestroyTexture(raster.texture);
            raster.texture = nullptr;
        }
        raster.width = pixels.width;
        raster.height = pixels.height;
        raster.opaque = pixels.opaque;
    }
    if (!raster.texture) {
        // The callers let its bytes go once no maker thread can be reading them.
        Log::Write("Sprite could not be drawn: " + file + " (" + SDL_GetError() + ")");
        broken_.insert(file);
        return false;
    }
    (made.fromDisk ? readFromDisk_ : rasterised_) += 1;
    // The same test as in Make, repeated here because Make may run on several threads at once and
    // must not write members.
    if (!made.fromDisk && disk_ && RasterDiskCache::Keeps(pixels.width, pixels.height)) {
        stored_ = true;
    }
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    // Callers come here only for keys not yet held: a raster already under the key would be
    // overwritten without being freed.
    Entry& entry = textures_.try_emplace(key).first->second;
    entry.raster = raster;
    // Counts as used in this frame, so a prefetched raster is not dropped before its first draw in
    // the same frame.
    entry.lastUsed = frame_;
    if (keepPixels) {
        // Set even if the surface cannot be made, so Texture does not try again on every tinted
        // draw.
        entry.pixelsTried = true;
        entry.pixels = SurfaceOf(pixels);
    }
    return true;
}

int SdlSpriteCache::RasterWidthOf(const SpriteAsset& asset, float width, float height) const {
    // Enough pixels for the larger of the two stretches.
    const float scale = std::max(width / asset.width, height / asset.height);
    return RasterWidth(asset.width, scale, software_);
}

void SdlSpriteCache::UseDiskCache(const std::string& folder) {
    disk_ =
        folder.empty() ? nullptr : std::make_unique<RasterDiskCache>(folder, RasteriserVersion());
}

void SdlSpriteCache::Prefetch(const std::vector<Wanted>& wanted) {
    struct Job {
        Key key;
        const Source* source = nullptr;
        bool keepPixels = false;
        std::size_t bytes = 0;  // about what the raster will take
        Made made;
    };
    std::vector<Job> jobs;
    // A new picture: the sprites of the last one may be gone.
    recent_.clear();
    for (const Wanted& want : wanted) {
        const SpriteAsset* asset = want.asset;
        if (!asset || asset->width <= 0.0f || asset->height <= 0.0f) continue;
        const int rasterWidth = RasterWidthOf(*asset, want.width, want.height);
        // Found once for the picture, and by the draws after.
        Entry*& recent = recent_[{asset, rasterWidth}];
        if (recent) continue;
        if (broken_.count(asset->file)) continue;
        const Key key{asset->file, rasterWidth};
        const bool keepPixels = software_ && want.keepPixels;
        if (auto held = textures_.find(key); held != textures_.end()) {
            recent = &held->second;
            continue;
        }
        auto same =
            std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; });
        if (same != jobs.end()) {
            same->keepPixels = same->keepPixels || keepPixels;
            continue;
        }
        const auto width = static_cast<float>(std::get<1>(key));
        const auto bytes =
            static_cast<std::size_t>(width * width * asset->height / asset->width) * 4;
        jobs.push_back({key, &SourceOf(*asset), keepPixels, bytes, {}});
    }
    if (jobs.empty()) return;
    const StartupTimings::Scope timing(StartupTimings::Phase::Pictures);
    // Room first: a new screen's rasters take the place of the last one's, rather than both
    // being held for a frame; room too for the pixels each comes through on its way to a
    // texture, as many as are made at once.
    std::size_t coming = 0;
    std::size_t largest = 0;
    for (const Job& job : jobs) {
        coming += job.bytes;
        largest = std::max(largest, job.bytes);
    }
    KeepToBudget(coming + std::min(coming, std::max(kInFlightBytes, largest)));
    if (jobs.size() == 1) {
        Job& job = jobs.front();
        if (!Adopt(job.key, std::get<0>(job.key), Make(*job.source, std::get<1>(job.key)),
                   job.keepPixels)) {
            files_.erase(std::get<0>(job.key));
        }
        return;
    }
    // The largest first, so the longest job does not start last.
    std::sort(jobs.begin(), jobs.end(),
              [](const Job& a, const Job& b) { return std::get<1>(a.key) > std::get<1>(b.key); });
    // Helpers make the rasters, the largest first; this thread turns each into a texture as
    // soon as it is ready and lets its pixels go, so few are held at once.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>(jobs.size(), std::min(cores, kMakers));
    std::mutex mutex;
    std::condition_variable doneSignal;
    std::condition_variable roomSignal;
    std::vector<std::size_t> ready;  // jobs made and not yet adopted
    std::size_t inFlight = 0;        // bytes of the jobs begun and not yet adopted
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                roomSignal.wait(lock, [&] {
                    return inFlight == 0 || inFlight + jobs[i].bytes <= kInFlightBytes;
                });
                inFlight += jobs[i].bytes;
            }
            Made made = Make(*jobs[i].source, std::get<1>(jobs[i].key));
            const std::lock_guard<std::mutex> lock(mutex);
            jobs[i].made = std::move(made);
            ready.push_back(i);
            doneSignal.notify_one();
        }
        // SDL keeps an error message per thread; threads it did not start must free it.
        SDL_TLSCleanup();
    };
    std::vector<std::thread> makers;
    for (std::size_t i = 0; i < threads; ++i) makers.emplace_back(work);
    for (std::size_t adopted = 0; adopted < jobs.size(); ++adopted) {
        Made made;
        std::size_t i = 0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            doneSignal.wait(lock, [&] { return !ready.empty(); });
            i = ready.back();
            ready.pop_back();
            made = std::move(jobs[i].made);
        }
        Adopt(jobs[i].key, std::get<0>(jobs[i].key), std::move(made), jobs[i].keepPixels);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            inFlight -= jobs[i].bytes;
        }
        roomSignal.notify_all();
    }
    for (std::thread& maker : makers) maker.join();
    for (const Job& job : jobs) {
        if (broken_.count(std::get<0>(job.key))) files_.erase(std::get<0>(job.key));
    }
}

SdlSpriteCache::Raster SdlSpriteCache::WithTint(Entry& entry, Tint tint) {
    entry.lastUsed = frame_;
    Raster plain = entry.raster;
    if (entry.pixels) {
        plain.pixels = static_cast<const std::uint32_t*>(entry.pixels->pixels);
        plain.pitch = entry.pixels->pitch;
    }
    if (!software_ || tint.IsWhite() || !entry.pixels) return plain;
    const SdlTintedCopies::Layer layer{entry.pixels, tint};
    const std::uint32_t* pixels = nullptr;
    SDL_Texture* copy = entry.tints.Get(renderer_, std::span(&layer, 1), frame_, &pixels);
    if (!copy) return plain;
    Raster tinted = entry.raster;
    tinted.texture = copy;
    tinted.pixels = pixels;
    tinted.pitch = entry.raster.width * 4;
    tinted.tinted = true;
    tinted.opaque = entry.raster.opaque && tint.a == 255;
    return tinted;
}

SdlSpriteCache::Entry* SdlSpriteCache::Find(const SpriteAsset& asset, float width, float height,
                                            bool keepPixels) {
    if (asset.width <= 0.0f || asset.height <= 0.0f) return nullptr;
    const int rasterWidth = RasterWidthOf(asset, width, height);
    Entry*& recent = recent_[{&asset, rasterWidth}];
    if (!recent) {
        if (broken_.count(asset.file)) return nullptr;
        const Key key{asset.file, rasterWidth};
        auto it = textures_.find(key);
        if (it == textures_.end()) {
            Made made;
            {
                const StartupTimings::Scope timing(StartupTimings::Phase::Pictures);
                made = Make(SourceOf(asset), rasterWidth);
            }
            if (!Adopt(key, asset.file, std::move(made), keepPixels)) {
                recent_.erase({&asset, rasterWidth});
                files_.erase(asset.file);
                return nullptr;
            }
            it = textures_.find(key);
        }
        recent = &it->second;
    }
    Entry& entry = *recent;
    // Made again rather than kept for every sprite: most are never tinted.
    if (keepPixels && !entry.pixelsTried) {
        entry.pixelsTried = true;
        const Made again = Make(SourceOf(asset), rasterWidth);
        if (again.pixels.width == entry.raster.width &&
            again.pixels.height == entry.raster.height) {
            entry.pixels = SurfaceOf(again.pixels);
        }
    }
    return &entry;
}

SdlSpriteCache::Raster SdlSpriteCache::Texture(const SpriteAsset& asset, float width, float height,
                                               Tint tint) {
    const bool tinted = software_ && !tint.IsWhite();
    Entry* entry = Find(asset, width, height, tinted);
    return entry ? WithTint(*entry, tint) : Raster{};
}

SdlSpriteCache::Raster SdlSpriteCache::WithPixels(const SpriteAsset& asset, float width,
                                                  float height) {
    Entry* entry = software_ ? Find(asset, width, height, true) : nullptr;
    return entry ? WithTint(*entry, {}) : Raster{};
}

SdlSpriteCache::Raster SdlSpriteCache::Turned(const SpriteAsset& asset, float width, float height,
                                              float degrees, bool flipX, bool flipY, Tint tint,
                                              bool keepPixels, bool skipChanging) {
    const int halfDegrees = static_cast<int>(std::lround(degrees * 2.0f)) % 720;
    const int drawnWidth = std::max(1, static_cast<int>(std::lround(width)));
    const int drawnHeight = std::max(1, static_cast<int>(std::lround(height)));
    const TurnedKey key{asset.file, drawnWidth, drawnHeight, halfDegrees,
                        (flipX ? 1 : 0) | (flipY ? 2 : 0)};
    auto it = turned_.find(key);
    if (it == turned_.end()) {
        const auto [missed, first] = turnedMisses_.try_emplace(asset.file, TurnedMiss{key, frame_});
        TurnedMiss& miss = missed->second;
        const bool changing = !first && miss.frame + 1 == frame_ && miss.key != key;
        miss = {key, frame_};
        if (changing && skipChanging) return {};
        // The upright raster is needed only to make the turned one: once made, the turned copy
        // is all that is used, and the upright one may age out.
        const Raster plain = Texture(asset, width, height);
        if (!plain.texture) return {};
        const float radians = static_cast<float>(halfDegrees) * 0.5f * 3.14159265f / 180.0f;
        const auto w = static_cast<float>(drawnWidth);
        const auto h = static_cast<float>(drawnHeight);
        const float c = std::fabs(std::cos(radians));
        const float s = std::fabs(std::sin(radians));
        Raster turned;
        // Only flipped: the copy covers what the sprite covers, no border needed, and an opaque
        // sprite stays opaque (a flipped pitch tile is copied, not blended).
        const bool flippedOnly = halfDegrees == 0;
        turned.width = flippedOnly ? drawnWidth : static_cast<int>(std::ceil(w * c + h * s)) + 2;
        turned.height = flippedOnly ? drawnHeight : static_cast<int>(std::ceil(w * s + h * c)) + 2;
        turned.opaque = flippedOnly && plain.opaque;
        turned.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, turned.width, turned.height);
        if (!turned.texture) return {};
        ++turnedMade_;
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
        if (flippedOnly && flipY && !flipX && plain.width == turned.width &&
            plain.height == turned.height) {
            // Upside down, row by row: SDL would flip a whole copy through two or three
            // temporary surfaces of the sprite's size (a pitch tile: 6 MiB for a moment).
            for (int y = 0; y < turned.height; ++y) {
                const SDL_Rect from{0, y, turned.width, 1};
                const SDL_Rect to{0, turned.height - 1 - y, turned.width, 1};
                SDL_RenderCopy(renderer_, plain.texture, &from, &to);
            }
        } else {
            SDL_RenderCopyExF(renderer_, plain.texture, nullptr, &dst,
                              -static_cast<double>(halfDegrees) * 0.5, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
        SDL_SetTextureBlendMode(plain.texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, previous);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(turned.texture, SDL_BLENDMODE_BLEND);
        it = turned_.try_emplace(key).first;
        it->second.raster = turned;
    }
    Entry& entry = it->second;
    if ((keepPixels || !tint.IsWhite()) && !entry.pixelsTried) {
        entry.pixelsTried = true;
        entry.pixels =
            ReadBack(renderer_, entry.raster.texture, entry.raster.width, entry.raster.height);
    }
    return WithTint(entry, tint);
}

std::size_t SdlSpriteCache::BytesOf(const Entry& entry) {
    const std::size_t raster = static_cast<std::size_t>(entry.raster.width) *
                               static_cast<std::size_t>(entry.raster.height) * 4;
    // A tinted copy keeps its pixels beside its texture.
    return raster * (1 + (entry.pixels ? 1 : 0) + 2 * entry.tints.Count());
}

std::size_t SdlSpriteCache::HeldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : textures_) bytes += BytesOf(entry);
    for (const auto& [key, entry] : turned_) bytes += BytesOf(entry);
    return bytes;
}

void SdlSpriteCache::KeepToBudget(std::size_t coming) {
    std::size_t held = HeldBytes() + coming;
    if (held <= budget_) return;
    // Least recently used first; what the frame just drawn used stays.
    struct Candidate {
        std::uint64_t lastUsed;
        bool turned;
        const void* key;
    };
    std::vector<Candidate> candidates;
    for (const auto& [key, entry] : textures_) {
        if (entry.lastUsed < frame_) candidates.push_back({entry.lastUsed, false, &key});
    }
    for (const auto& [key, entry] : turned_) {
        if (entry.lastUsed < frame_) candidates.push_back({entry.lastUsed, true, &key});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    Erased();
    for (const Candidate& c : candidates) {
        if (held <= budget_) break;
        if (c.turned) {
            auto it = turned_.find(*static_cast<const TurnedKey*>(c.key));
            held -= BytesOf(it->second);
            Free(it->second);
            turned_.erase(it);
        } else {
            auto it = textures_.find(*static_cast<const Key*>(c.key));
            held -= BytesOf(it->second);
            Free(it->second);
            textures_.erase(it);
        }
    }
}

void SdlSpriteCache::EndFrame() {
    KeepToBudget();
    if (stored_ && disk_) {
        disk_->Prune();
        stored_ = false;
    }
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(turnedMisses_, [&](const auto& miss) { return miss.second.frame + 1 < frame_; });
    for (auto& [key, entry] : textures_) entry.tints.Drop(frame_, kKeepTurnedFrames);
    for (auto it = turned_.begin(); it != turned_.end();) {
        // A flipped copy stands for its sprite as a raster does (a pitch tile's lower half) and
        // goes as rasters go; a turned one is kept while in use.
        const bool flippedOnly = std::get<3>(it->first) == 0;
        if (!flippedOnly && frame_ - it->second.lastUsed > kKeepTurnedFrames) {
            Free(it->second);
            it = turned_.erase(it);
        } else {
            it->second.tints.Drop(frame_, kKeepTurnedFrames);
            ++it;
        }
    }
}

}  // namespace kickvale
