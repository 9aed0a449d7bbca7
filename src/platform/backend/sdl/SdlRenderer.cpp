/*
 * Draws lists of sprites, rectangles, text and ribbons through an SDL renderer, placed and scaled
 * by the letterbox given to DrawScene. DrawScene clears the output or copies a kept backdrop, then
 * draws the remaining items in list order; Draw adds items under the same letterbox and so has to
 * come after it. In software, small sprites and some text lines are written straight into the
 * window's pixels instead. windowOpen_ says that those pixels may be written now; code that gives
 * SDL work lowers it, so that OpenWindowPixels flushes SDL's queue before the next direct write
 * and the items keep their order.
 */
#include "platform/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace kickvale {
namespace {

// Rounds to the nearest byte and holds it in range: 0.5 gives 127.5 and so 128, and 1.2 gives 306,
// held at 255.
Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::clamp(std::lround(channel * 255.0f), 0L, 255L));
}

SDL_Color ToSdl(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// The mods stay on the texture after the draw, and cached textures are shared between items, so
// they have to be set before each copy.
void Tint(SDL_Texture* texture, const Color& c) {
    SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

// Rounded to the same bytes as SDL's mods, so two colours that would look alike on screen also
// count as one tint.
SdlTintedCopies::Tint TintOf(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// A screen-space offset turned counter-clockwise on screen (y down) by degrees.
Vec2 Rotate(Vec2 v, float degrees) {
    // With y pointing down, (1, 0) turned by 90 degrees becomes (0, -1), which is up on the
    // screen.
    const float r = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// Copies texture onto dst turned counter-clockwise by degrees (SDL turns clockwise).
void CopyTurned(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst, float degrees) {
    if (degrees == 0.0f) {
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -degrees, nullptr, SDL_FLIP_NONE);
    }
}

// oneToOne tells CoversPicture whether the edges are exact or subject to SDL's rounding.
struct PlainRect {
    SDL_FRect rect;
    bool oneToOne = false;
};

// Where an unturned sprite lands: within a pixel of the raster's own size it is copied one to
// one, on whole pixels, else stretched.
PlainRect PlainRectOf(Vec2 c, float w, float h, const SdlSpriteCache::Raster& raster) {
    const auto rw = static_cast<float>(raster.width);
    const auto rh = static_cast<float>(raster.height);
    // A raster of 100 x 50 for a sprite of 100.6 x 49.5 centred at (200.3, 100.2) is within a
    // pixel both ways, so it is copied unscaled to (150, 75). Half a pixel of size error is less
    // visible than the blur or cost of a rescale.
    if (std::fabs(w - rw) <= 1.0f && std::fabs(h - rh) <= 1.0f) {
        return {{std::round(c.x - rw * 0.5f), std::round(c.y - rh * 0.5f), rw, rh}, true};
    }
    return {{c.x - w * 0.5f, c.y - h * 0.5f, w, h}, false};
}

}  // namespace

// A backdrop exists only in software, so backdrop_ is tested before each use. The SDL renderer is
// not destroyed here: it belongs to the caller and has to outlive this object.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool software, FileSystem& files)
    : renderer_(renderer),
      sprites_(renderer, software, files),
      texts_(renderer, software, files),
      backdrop_(software ? std::make_unique<SdlBackdrop>(renderer) : nullptr) {}

SdlRenderer::~SdlRenderer() = default;

// Six hundredths of the drawn size, but at least one pixel: size 50 at scale 1 gives 3, while size
// 10 at scale 0.5 gives 0.3, rounds to 0 and is raised to 1.
int SdlRenderer::OutlinePixels(float fontSize, float scale) {
    return std::max(1, static_cast<int>(std::lround(fontSize * scale * 0.06f)));
}

bool SdlRenderer::OnPicture(const DrawItem& item) const {
    const float s = box_.Scale();
    const float w = item.size.x * s;
    const float h = item.size.y * s;
    if (!item.sprite.Asset() || w < 0.5f || h < 0.5f || item.color.a <= 0.0f) return false;
    const Vec2 c = box_.ToWindow(item.center);
    // Off the picture, whatever the rotation: no rasterising, no copy.
    const float reach = 0.5f * std::sqrt(w * w + h * h);
    return c.x + reach >= box_.ViewportX() && c.y + reach >= box_.ViewportY() &&
           c.x - reach <= box_.ViewportX() + box_.ViewportWidth() &&
           c.y - reach <= box_.ViewportY() + box_.ViewportHeight();
}

// Works out sizes just as DrawSprite does, so the rasters prepared here are the ones it will ask
// for. It needs box_ to be set already.
void SdlRenderer::Prefetch(const std::vector<DrawItem>& items) {
    wanted_.clear();
    const float s = box_.Scale();
    for (const DrawItem& item : items) {
        if (item.kind != DrawItem::Kind::Sprite || !OnPicture(item)) continue;
        const float w = item.size.x * s;
        const float h = item.size.y * s;
        const bool direct = directSprites_ && w * h <= kSmallPixels;
        wanted_.push_back({item.sprite.Asset(), w, h, direct || !TintOf(item.color).IsWhite()});
    }
    sprites_.Prefetch(wanted_);
}

void SdlRenderer::DrawScene(const Letterbox& box, Color clearColor,
                            const std::vector<DrawItem>& items) {
    box_ = box;
    // An item whose clip equals this empty one makes ClipTo return early, so SDL's rectangle has
    // to be set before the first item: both ClearUnder and the backdrop path call RestoreClip for
    // that.
    clip_ = {};
    windowOpen_ = false;
    drawnDirectly_ = 0;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // First: a backdrop that no longer serves is let go before the rasters are made.
    if (backdrop_) backdrop_->Observe(box, clearColor, width, height, items);
    Prefetch(items);
    std::size_t first = 0;
    if (backdrop_) {
        // The count says how many items from the front of the list go into the backdrop; 0 means
        // there is nothing to build.
        if (const std::size_t count = backdrop_->WantsBuild()) {
            SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
            SDL_Texture* target = backdrop_->Target();
            if (target && SDL_SetRenderTarget(renderer_, target) == 0) {
                // The argument runs first: ClearUnder paints the background into the backdrop's
                // texture and returns where drawing starts. Built is reported only when the target
                // could be set, so a failure leaves the items to normal drawing.
                DrawRange(items, ClearUnder(width, height, clearColor, items, count), count);
                backdrop_->Built(count);
            }
            SDL_SetRenderTarget(renderer_, previous);
        }
        // The items below this index are already in the backdrop's texture, so drawing goes on
        // from here.
        first = backdrop_->Covers();
        if (first > 0) {
            // The texture spans the whole output with its black bars, so the clip to the picture
            // is lifted for the copy.
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderCopy(renderer_, backdrop_->Texture(), nullptr, nullptr);
            // Building the backdrop may have moved clip_ while another target was set. This brings
            // SDL's rectangle and clipRect_ back in line with it before the other items are drawn.
            RestoreClip();
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
    }
    if (first == 0) first = ClearUnder(width, height, clearColor, items, items.size());
    DrawRange(items, first, items.size());
}

// Paints what lies under items[0, end) and returns the index drawing should start from. The bars
// are painted each time because SDL does not promise that the last frame's pixels survive a
// present.
std::size_t SdlRenderer::ClearUnder(int outputWidth, int outputHeight, Color clearColor,
                                    const std::vector<DrawItem>& items, std::size_t end) {
    // Searches from the end for the last covering sprite; the items before it are not drawn at
    // all. If item 3 of ten is that sprite, the loop stops at 4 and the step back gives 3. With
    // none, the result is 0 and the picture gets the clear colour.
    std::size_t first = end;
    while (first > 0 && !CoversPicture(items[first - 1])) --first;
    const bool covered = first > 0;
    if (covered) --first;

    // The bars lie outside the picture, where the usual clip would cut them off.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const int x = box_.ViewportX();
    const int y = box_.ViewportY();
    const int w = box_.ViewportWidth();
    const int h = box_.ViewportHeight();
    // For an output of 800 x 1280 with the picture 720 wide at x = 40, the left and right bars are
    // 40 wide, and the top and bottom ones have no height and are skipped below.
    const SDL_Rect bars[4] = {{0, 0, outputWidth, y},
                              {0, y + h, outputWidth, outputHeight - y - h},
                              {0, y, x, h},
                              {x + w, y, outputWidth - x - w, h}};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
    if (!covered) {
        const SDL_Color clear = ToSdl(clearColor);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        const SDL_Rect view{x, y, w, h};
        SDL_RenderFillRect(renderer_, &view);
    }
    RestoreClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return first;
}

bool SdlRenderer::CoversPicture(const DrawItem& item) {
    const SpriteAsset* asset = item.sprite.Asset();
    const float s = box_.Scale();
    const float w = item.size.x * s;
    const float h = item.size.y * s;
    const auto vw = static_cast<float>(box_.ViewportWidth());
    const auto vh = static_cast<float>(box_.ViewportHeight());
    // The cheap tests come first, so a raster is asked for only when the sprite could fill the
    // picture. Alpha is compared as the byte SDL would get: 0.999 rounds to 255 and counts as
    // solid, 0.998 gives 254 and does not.
    if (item.kind != DrawItem::Kind::Sprite || !asset || item.rotation != 0.0f || item.flipX ||
        item.flipY || Byte(item.color.a) != 255 || w < vw - 1.0f || h < vh - 1.0f) {
        return false;
    }
    const SdlSpriteCache::Raster raster = sprites_.Texture(*asset, w, h);
    if (!raster.texture || !raster.opaque) return false;
    const PlainRect at = PlainRectOf(box_.ToWindow(item.center), w, h, raster);
    // Stretched copies land on pixels by SDL's own rounding: leave it a pixel.
    const float slack = at.oneToOne ? 0.0f : 1.0f;
    const auto vx = static_cast<float>(box_.ViewportX());
    const auto vy = static_cast<float>(box_.ViewportY());
    // A stretched sprite has to overlap the picture by a pixel on every side: over a picture from
    // 0 to 720 it must span at least -1 to 721.
    return at.rect.x <= vx - slack && at.rect.y <= vy - slack &&
           at.rect.x + at.rect.w >= vx + vw + slack && at.rect.y + at.rect.h >= vy + vh + slack;
}

// clip_ keeps its value although SDL's rectangle is gone, so drawing more items needs a new
// DrawScene first; otherwise ClipTo could take the clip as still set.
void SdlRenderer::End() {
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Called once per presented frame. A capture that draws the scene again ends with End alone, so it
// does not count as a frame for the caches.
void SdlRenderer::EndFrame() {
    looks_.EndFrame();
    sprites_.EndFrame();
    texts_.EndFrame();
    if (backdrop_) backdrop_->EndFrame();
}

// looks_ is left alone: it holds counts and no rasters, and its keys include the drawn size, so a
// new size starts new entries anyway.
void SdlRenderer::ClearCaches() {
    sprites_.Clear();
    texts_.Clear();
    if (backdrop_) backdrop_->Clear();
}

void SdlRenderer::Draw(const std::vector<DrawItem>& items) {
    // The caller may have used SDL since the last item, so the pixels have to be opened afresh.
    windowOpen_ = false;
    DrawRange(items, 0, items.size());
}

void SdlRenderer::DrawRange(const std::vector<DrawItem>& items, std::size_t first,
                            std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
        const DrawItem& item = items[i];
        ClipTo(item.clip);
        // Sprites and text continue past the line below the switch because they manage windowOpen_
        // themselves: a direct blit leaves the pixels open for the next item. Rectangles and
        // ribbons always go through SDL.
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                DrawSprite(item);
                continue;
            case DrawItem::Kind::Rect:
                DrawRect(item);
                break;
            case DrawItem::Kind::Text:
                DrawText(item);
                continue;
            case DrawItem::Kind::Trail:
                DrawTrail(item);
                break;
        }
        windowOpen_ = false;  // SDL has something queued
    }
}

// Picks the cheapest way for the case: small software sprites go straight to the pixels or through
// SDL's mods, other turned or flipped software sprites come from a ready-turned copy, and the rest
// are copied by SDL from the upright raster.
void SdlRenderer::DrawSprite(const DrawItem& item) {
    if (!OnPicture(item)) return;
    const SpriteAsset* asset = item.sprite.Asset();
    const float s = box_.Scale();
    const float w = item.size.x * s;
    const float h = item.size.y * s;
    const Vec2 c = box_.ToWindow(item.center);
    const bool plain = item.rotation == 0.0f && !item.flipX && !item.flipY;
    const bool software = sprites_.Software();
    // On the GPU the tint stays white, so one raster serves every colour and the colour is applied
    // by mods at no real cost. In software it becomes part of the look asked for.
    const SdlSpriteCache::Tint tint = software ? TintOf(item.color) : SdlSpriteCache::Tint{};
    if (software && w * h <= kSmallPixels) {
        // A look kept for a while comes from its turned or tinted copy; a changing one is
        // drawn with SDL's mods. Either is blitted straight into the window where it can be,
        // with the pixels SDL would leave.
        const bool copied = plain && tint.IsWhite();
        const bool sameLook = !copied && SteadyLook(item, w, h, tint);
        if (directSprites_ && !item.flipX && !item.flipY &&
            DrawDirect(item, *asset, c, w, h, tint, sameLook)) {
            return;
        }
        // Here the direct way was not open or declined, so SDL draws next and its work has to be
        // flushed before any later direct write.
        windowOpen_ = false;
        if (!copied && !sameLook) {
            DrawWithMods(item, *asset, c, w, h);
            return;
        }
    }
    windowOpen_ = false;
    const auto tintUnlessDone = [&](const SdlSpriteCache::Raster& raster) {
        // A raster already in its colours gets white mods, which also wipes what an earlier item
        // left on the shared texture; otherwise the item's own colour is applied.
        Tint(raster.texture, raster.tinted ? Color{} : item.color);
    };
    if (!plain && software) {
        const SdlSpriteCache::Raster turned =
            sprites_.Turned(*asset, w, h, item.rotation, item.flipX, item.flipY, tint, false, true);
        // Making a turned copy can change the render target, so the clip is set again before
        // drawing.
        RestoreClip();
        if (!turned.texture) {
            DrawWithMods(item, *asset, c, w, h);
            return;
        }
        tintUnlessDone(turned);
        // An opaque raster is written without blending, which is cheaper. That holds only while
        // nothing fades it: an untinted raster at alpha 0.5 still has to blend, whereas a tinted
        // one already reports its opacity.
        const bool blend = !turned.opaque || (!turned.tinted && item.color.a < 1.0f);
        SDL_SetTextureBlendMode(turned.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // The turned copy has its final size, so it is placed on whole pixels to avoid resampling:
        // width 41 around x = 100.3 starts at 79.8, rounded to 80.
        const SDL_FRect dst{std::round(c.x - static_cast<float>(turned.width) * 0.5f),
                            std::round(c.y - static_cast<float>(turned.height) * 0.5f),
                            static_cast<float>(turned.width), static_cast<float>(turned.height)};
        SDL_RenderCopyF(renderer_, turned.texture, nullptr, &dst);
        return;
    }
    const SdlSpriteCache::Raster raster = sprites_.Texture(*asset, w, h, tint);
    if (!raster.texture) return;
    tintUnlessDone(raster);
    if (plain) {
        const SDL_FRect dst = PlainRectOf(c, w, h, raster).rect;
        const bool blend = !raster.opaque || (!raster.tinted && item.color.a < 1.0f);
        SDL_SetTextureBlendMode(raster.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, raster.texture, nullptr, &dst);
        return;
    }
    // Turned or flipped copies leave uncovered corners: always blend.
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    // Our rotation turns counter-clockwise on screen, SDL's clockwise.
    SDL_RenderCopyExF(renderer_, raster.texture, nullptr, &dst, -item.rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

// Turned and tinted copies pay off for a look drawn frame after frame (a tinted pennant, a sign
// at an angle) or a large one (a glow fading through its tints). A small sprite whose look
// changes every frame or every few (a particle that spins, shrinks and fades) would make a copy
// to use once or twice, and every texture freed later costs SDL a walk over all the others
// drawn onto the screen; SDL's own rotation and colour mods are cheaper for it.
bool SdlRenderer::SteadyLook(const DrawItem& item, float w, float h, SdlSpriteCache::Tint tint) {
    // The look is hashed from the asset's address, the size in whole pixels, the angle in half
    // degrees and the tint. Tiny changes below those steps therefore still count as the same look.
    std::uint64_t key = reinterpret_cast<std::uintptr_t>(item.sprite.Asset());
    const auto mix = [&key](std::uint64_t v) {
        key ^= v + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
    };
    // Width goes into the upper 32 bits and height into the lower, so 20 x 30 and 30 x 20 differ.
    mix(static_cast<std::uint64_t>(std::lround(w)) << 32 |
        static_cast<std::uint64_t>(std::lround(h)));
    // Adding 720 keeps the value positive for the shift: -10 degrees gives -20 and then 700. The
    // shift leaves the two lowest bits free for the flips, so 700 becomes 2800, and 2802 with
    // flipY.
    mix(static_cast<std::uint64_t>(std::lround(item.rotation * 2.0f) % 720 + 720) << 2 |
        (item.flipX ? 1u : 0u) | (item.flipY ? 2u : 0u));
    mix(static_cast<std::uint64_t>(tint.r) << 24 | static_cast<std::uint64_t>(tint.g) << 16 |
        static_cast<std::uint64_t>(tint.b) << 8 | tint.a);
    return looks_.Drawn(key) >= kSteadyFrames;
}

// Uses the upright, untinted raster and lets SDL turn and colour it on each draw, so a changing
// look adds no copies to the cache. It is also the fallback when a turned copy could not be had.
void SdlRenderer::DrawWithMods(const DrawItem& item, const SpriteAsset& asset, Vec2 c, float w,
                               float h) {
    const SdlSpriteCache::Raster raster = sprites_.Texture(asset, w, h);
    if (!raster.texture) return;
    Tint(raster.texture, item.color);
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    // Within a pixel of the raster's size: one to one, which spares SDL a scaling pass.
    const SDL_FRect dst = PlainRectOf(c, w, h, raster).rect;
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    if (item.rotation == 0.0f && flip == 0) {
        SDL_RenderCopyF(renderer_, raster.texture, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, raster.texture, nullptr, &dst, -item.rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

// Makes window_ point at the window's pixels, or returns false when SDL has to draw instead. The
// software renderer draws into this same surface, which is why both ways can share one picture.
bool SdlRenderer::OpenWindowPixels() {
    if (windowOpen_) return true;
    // While a texture is the target, as for a capture or the backdrop, writing to the window would
    // put the item in the wrong picture.
    if (SDL_GetRenderTarget(renderer_)) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (!window || scaleX != 1.0f || scaleY != 1.0f) return false;
    // Whatever SDL has queued goes onto the pixels first.
    if (SDL_RenderFlush(renderer_) != 0) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // The blitter takes coordinates in output pixels and 32-bit colours, so the surface must match
    // the output size, be writable without locking and have one of the two formats that keep red,
    // green and blue in the same bits.
    if (!surface || SDL_MUSTLOCK(surface) || surface->w != width || surface->h != height ||
        (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         surface->format->format != SDL_PIXELFORMAT_RGB888)) {
        return false;
    }
    // Only borrowed from SDL and trusted while windowOpen_ is set; it is fetched again whenever
    // the flag has been lowered.
    window_ = {static_cast<std::uint32_t*>(surface->pixels), surface->pitch, surface->w,
               surface->h};
    windowOpen_ = true;
    return true;
}

// Returns true when the sprite is dealt with, even if there was nothing to draw, and false when
// SDL should draw it. The caller has ruled out flips, as none of the ways here apply them.
bool SdlRenderer::DrawDirect(const DrawItem& item, const SpriteAsset& asset, Vec2 c, float w,
                             float h, SdlSpriteCache::Tint tint, bool sameLook) {
    if (!OpenWindowPixels()) return false;
    SpriteBlitter::Copy copy;
    SdlSpriteCache::Raster raster;
    SdlSpriteCache::Tint mods = tint;
    if (!sameLook) {
        // As DrawWithMods or a plain copy.
        copy.degrees = item.rotation == 0.0f ? 0.0 : -item.rotation;
        if (!SpriteBlitter::Handles(copy)) return false;
        raster = sprites_.WithPixels(asset, w, h);
        if (!raster.texture) return true;  // nothing to draw, as with SDL
        const SDL_FRect at = PlainRectOf(c, w, h, raster).rect;
        copy = {at.x, at.y, at.w, at.h, copy.degrees};
    } else if (item.rotation == 0.0f) {
        raster = sprites_.Texture(asset, w, h, tint);
        if (!raster.texture) return true;
        const SDL_FRect at = PlainRectOf(c, w, h, raster).rect;
        copy = {at.x, at.y, at.w, at.h, 0.0};
    } else {
        // The counter tells a fresh turned copy from a cached one. Only a fresh one has disturbed
        // the clip, the target and SDL's queue, so only then are the pixels opened again.
        const std::uint64_t made = sprites_.TurnedMade();
        raster = sprites_.Turned(asset, w, h, item.rotation, false, false, tint, true);
        if (sprites_.TurnedMade() != made) {
            // It was drawn into a texture of its own.
            RestoreClip();
            windowOpen_ = false;
            if (!OpenWindowPixels()) return false;
        }
        if (!raster.texture) return true;
        const auto tw = static_cast<float>(raster.width);
        const auto th = static_cast<float>(raster.height);
        // Rounded just as in DrawSprite, so the sprite does not shift when it changes from one way
        // to the other.
        copy = {std::round(c.x - tw * 0.5f), std::round(c.y - th * 0.5f), tw, th, 0.0};
    }
    if (!raster.pixels) return false;
    // A tinted raster already carries its colour. Applying the tint again would darken it twice: a
    // channel of 255 at tint 128 would end near 64.
    if (sameLook && raster.tinted) mods = {};
    // SDL's clip has no effect on direct writes, so the blitter is given the same rectangle
    // itself.
    blitter_.Draw(window_, clipRect_, {raster.pixels, raster.pitch, raster.width, raster.height},
                  copy, mods);
    ++drawnDirectly_;
    return true;
}

// Sets SDL's clip to the picture, cut down to clip_ when that has any extent, and keeps a copy in
// clipRect_ for direct drawing.
void SdlRenderer::RestoreClip() {
    SDL_Rect view{box_.ViewportX(), box_.ViewportY(), box_.ViewportWidth(), box_.ViewportHeight()};
    if (clip_.extents.x > 0.0f || clip_.extents.y > 0.0f) {
        const Vec2 from = box_.ToWindow(clip_.center - clip_.extents);
        const Vec2 to = box_.ToWindow(clip_.center + clip_.extents);
        const int left = std::max(view.x, static_cast<int>(std::lround(from.x)));
        const int top = std::max(view.y, static_cast<int>(std::lround(from.y)));
        const int right = std::min(view.x + view.w, static_cast<int>(std::lround(to.x)));
        const int bottom = std::min(view.y + view.h, static_cast<int>(std::lround(to.y)));
        // In a picture from 0 to 720, a clip from 700 to 760 leaves 700 to 720, which is 20 wide.
        // One from 730 to 760 would give -10, raised to 0 so that nothing shows.
        view = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
    SDL_RenderSetClipRect(renderer_, &view);
    clipRect_ = {view.x, view.y, view.w, view.h};
}

void SdlRenderer::ClipTo(const Bounds& clip) {
    // Neighbouring items mostly share a clip, so comparing first spares SDL a state change per
    // item.
    if (clip.center == clip_.center && clip.extents == clip_.extents) return;
    clip_ = clip;
    RestoreClip();
}

void SdlRenderer::DrawRect(const DrawItem& item) {
    if (item.color.a <= 0.0f) return;
    const float s = box_.Scale();
    const Vec2 c = box_.ToWindow(item.center);
    const Vec2 half = item.size * (0.5f * s);
    const SDL_Color color = ToSdl(item.color);
    if (item.rotation == 0.0f) {
        // A solid upright rectangle overwrites the pixels, which is cheaper than blending and
        // gives the same result.
        SDL_SetRenderDrawBlendMode(renderer_,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        const SDL_FRect rect{c.x - half.x, c.y - half.y, half.x * 2.0f, half.y * 2.0f};
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    vertices_.clear();
    const Vec2 corners[4] = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    for (const Vec2& corner : corners) {
        const Vec2 p = c + Rotate(corner, item.rotation);
        vertices_.push_back({{p.x, p.y}, color, {0.0f, 0.0f}});
    }
    // Two triangles that share the diagonal from corner 0 to corner 2. The corners are turned
    // about the centre, so the order around the edge stays the same.
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), 4, kQuad, 6);
}

void SdlRenderer::DrawText(const DrawItem& item) {
    const float s = box_.Scale();
    int pixelSize = static_cast<int>(std::lround(item.fontSize * s));
    // Text that rounds to no pixels at all is skipped: size 10 at scale 0.04 gives 0.4 and so 0.
    if (pixelSize < 1 || item.color.a <= 0.0f) return;
    // Rounded down so that a wrapped line does not pass the box: 100.7 becomes 100. Without a
    // width it is 0, as there is nothing to wrap to.
    const int wrap = item.size.x > 0.0f ? static_cast<int>(std::floor(item.size.x * s)) : 0;
    if (item.minFontSize > 0.0f) {
        const int smallest = std::max(1, static_cast<int>(std::lround(item.minFontSize * s)));
        pixelSize = texts_.FitSize(item.text, pixelSize, smallest, item.bold, wrap);
    }
    // A shrunk label keeps its outline in proportion.
    const int outline =
        item.outline.a > 0.0f ? OutlinePixels(static_cast<float>(pixelSize) / s, s) : 0;
    const SdlTextCache::Block* block = texts_.Get(item.text, pixelSize, item.bold, outline, wrap);
    if (!block) return;

    const Vec2 center = box_.ToWindow(item.center);
    const float halfWidth = item.size.x * s * 0.5f;
    const float total =
        static_cast<float>(block->lineSkip) * static_cast<float>(block->lines.size());
    for (std::size_t i = 0; i < block->lines.size(); ++i) {
        const SdlTextCache::Line& line = block->lines[i];
        // A line without a picture draws nothing but keeps its place, since the offsets go by its
        // index.
        if (!line.fill) continue;
        const float w = static_cast<float>(line.width);
        const float h = static_cast<float>(line.height);
        // Centres the block on the item: two lines with a skip of 30 make 60, so their centres lie
        // at -15 and +15.
        Vec2 offset{0.0f, -total * 0.5f + static_cast<float>(block->lineSkip) * (i + 0.5f)};
        // In a box 200 wide, a line of 80 aligned left is centred at -60 and spans -100 to -20.
        // Any other line not aligned right stays centred.
        if (item.align < 0) offset.x = -halfWidth + w * 0.5f;
        if (item.align > 0) offset.x = halfWidth - w * 0.5f;
        // The offset is turned with the item, so the lines of a turned label stay stacked along
        // its own axis.
        const Vec2 at = center + Rotate(offset, item.rotation);
        // Only upright text can go direct, as DrawLineDirect takes no angle. When it declines, the
        // code below draws the line through SDL.
        if (item.rotation == 0.0f && directSprites_ && sprites_.Software() &&
            DrawLineDirect(line, at, TintOf(item.color), TintOf(item.outline))) {
            continue;
        }
        windowOpen_ = false;  // SDL has something queued
        if (line.composed && (line.outline || !TintOf(item.color).IsWhite())) {
            // Software: one plain copy of the line already in its colours.
            if (SDL_Texture* composed =
                    texts_.Composed(line, TintOf(item.color), TintOf(item.outline))) {
                // The composed picture has the outline's size when there is one, because the
                // outline reaches beyond the letters on each side.
                const float cw = static_cast<float>(line.outline ? line.outlineWidth : line.width);
                const float ch =
                    static_cast<float>(line.outline ? line.outlineHeight : line.height);
                CopyTurned(renderer_, composed, {at.x - cw * 0.5f, at.y - ch * 0.5f, cw, ch},
                           item.rotation);
                continue;
            }
        }
        // Without a composed copy the line takes two draws, the outline first so that the letters
        // lie on top of it, both around the same centre.
        if (line.outline) {
            const float ow = static_cast<float>(line.outlineWidth);
            const float oh = static_cast<float>(line.outlineHeight);
            const SDL_FRect dst{at.x - ow * 0.5f, at.y - oh * 0.5f, ow, oh};
            Tint(line.outline, item.outline);
            SDL_RenderCopyExF(renderer_, line.outline, nullptr, &dst, -item.rotation, nullptr,
                              SDL_FLIP_NONE);
        }
        Tint(line.fill, item.color);
        CopyTurned(renderer_, line.fill, {at.x - w * 0.5f, at.y - h * 0.5f, w, h}, item.rotation);
    }
}

// Returns false when the line has no ready pixels in its final colours; DrawText then uses SDL.
// The image is blitted at its own size with no tint.
bool SdlRenderer::DrawLineDirect(const SdlTextCache::Line& line, Vec2 at, SdlSpriteCache::Tint fill,
                                 SdlSpriteCache::Tint outline) {
    if (!OpenWindowPixels()) return false;
    SpriteBlitter::Image image;
    if (line.composed && (line.outline || !fill.IsWhite())) {
        // As DrawText copies the composed line: plainly.
        const std::uint32_t* pixels = nullptr;
        if (!texts_.Composed(line, fill, outline, &pixels) || !pixels) return false;
        image.width = line.outline ? line.outlineWidth : line.width;
        image.height = line.outline ? line.outlineHeight : line.height;
        image.pixels = pixels;
        // The composed pixels are packed without padding, four bytes each, so the pitch follows
        // from the width.
        image.pitch = image.width * 4;
    } else if (!line.outline && line.fillPixels && fill.IsWhite()) {
        image.pixels = static_cast<const std::uint32_t*>(line.fillPixels->pixels);
        image.pitch = line.fillPixels->pitch;
        image.width = line.fillPixels->w;
        image.height = line.fillPixels->h;
    } else {
        return false;
    }
    const auto w = static_cast<float>(image.width);
    const auto h = static_cast<float>(image.height);
    blitter_.Draw(window_, clipRect_, image, {at.x - w * 0.5f, at.y - h * 0.5f, w, h, 0.0}, {});
    return true;
}

void SdlRenderer::DrawTrail(const DrawItem& item) {
    // A point without a width, or the reverse, is left out. At least two are needed: one makes no
    // ribbon, and the fade below would divide by zero.
    const std::size_t n = std::min(item.points.size(), item.widths.size());
    if (n < 2 || item.color.a <= 0.0f) return;
    const float s = box_.Scale();
    vertices_.clear();
    indices_.clear();
    Vec2 normal{0.0f, -1.0f};
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point runs from the one before it to the one after, which smooths the
        // bends; the two ends use their single neighbour.
        const Vec2 d = item.points[std::min(i + 1, n - 1)] - item.points[i == 0 ? 0 : i - 1];
        const float length = d.Length();
        // Points that almost coincide give no direction, so the last good normal is kept instead
        // of dividing by nearly nothing.
        if (length > 1e-4f) normal = {-d.y / length, d.x / length};
        const Vec2 p = box_.ToWindow(item.points[i]);
        const Vec2 side = normal * (0.5f * item.widths[i] * s);
        // Head first: the ribbon fades out towards its tail.
        Color c = item.color;
        // With five points the alpha is scaled by 1, 0.75, 0.5, 0.25 and 0.
        c.a *= 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        const SDL_Color color = ToSdl(c);
        vertices_.push_back({{p.x + side.x, p.y + side.y}, color, {0.0f, 0.0f}});
        vertices_.push_back({{p.x - side.x, p.y - side.y}, color, {0.0f, 0.0f}});
        if (i + 1 < n) {
            const int k = static_cast<int>(2 * i);
            // Each point adds two vertices, one on each side, and each gap two triangles: the
            // first gap uses 0, 1, 2 and 1, 3, 2. So n points give 2n vertices and 6(n - 1)
            // indices.
            indices_.insert(indices_.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace kickvale
