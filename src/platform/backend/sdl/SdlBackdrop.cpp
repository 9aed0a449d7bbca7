/*
 * Decides how many items at the bottom of a picture can be copied from one texture rather than
 * drawn. Observe fingerprints the items and counts how many from the start match the last frame on
 * an equal output. EndFrame tracks how long that count has held and drops the texture once a held
 * item differs. A build runs WantsBuild, Target, then Built, after which Covers vouches for the
 * copy.
 */
#include "platform/backend/sdl/SdlBackdrop.h"

#include <SDL.h>

namespace kickvale {

SdlBackdrop::~SdlBackdrop() {
    if (texture_) SDL_DestroyTexture(texture_);
}

namespace {

// FNV-1a over the bytes of what an item draws.
class Fnv {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ULL;
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the object's own bytes, so a container would count by its pointers; texts and
        // arrays go through Bytes instead.
        Bytes(&v, sizeof v);
    }
    std::uint64_t Hash() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t SdlBackdrop::Fingerprint(const DrawItem& item) {
    Fnv f;
    f.Value(item.kind);
    f.Value(item.sprite.Asset());
    for (float v :
         {item.color.r, item.color.g, item.color.b, item.color.a, item.center.x, item.center.y,
          item.size.x, item.size.y, item.rotation, item.fontSize, item.minFontSize, item.outline.r,
          item.outline.g, item.outline.b, item.outline.a, item.clip.center.x, item.clip.center.y,
          item.clip.extents.x, item.clip.extents.y}) {
        f.Value(v);
    }
    f.Value(item.align);
    // Four flags share one byte, a bit each: flipX with bold gives 1 | 4 = 5.
    f.Value(
        static_cast<unsigned char>(item.flipX | item.flipY << 1 | item.bold << 2 | item.ui << 3));
    // Each length goes in before its contents, so bytes cannot shift between text, points and
    // widths and still give the same stream.
    f.Value(item.text.size());
    f.Bytes(item.text.data(), item.text.size());
    f.Value(item.points.size());
    f.Bytes(item.points.data(), item.points.size() * sizeof(Vec2));
    f.Value(item.widths.size());
    f.Bytes(item.widths.data(), item.widths.size() * sizeof(float));
    return f.Hash();
}

void SdlBackdrop::Observe(const Letterbox& box, Color clearColor, int outputWidth, int outputHeight,
                          const std::vector<DrawItem>& items) {
    current_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) current_[i] = Fingerprint(items[i]);
    currentOutput_ = {outputWidth,         outputHeight,         box.ViewportX(), box.ViewportY(),
                      box.ViewportWidth(), box.ViewportHeight(), clearColor};
    std::size_t unchanged = 0;
    // A different size, viewport or clear colour leaves the count at 0, even when every item
    // matches.
    if (currentOutput_ == previousOutput_) {
        while (unchanged < current_.size() && unchanged < previous_.size() &&
               current_[unchanged] == previous_[unchanged]) {
            ++unchanged;
        }
    }
    currentUnchanged_ = unchanged;
    observed_ = true;
}

std::size_t SdlBackdrop::WantsBuild() const {
    const bool settled = settledFrames_ >= kSettleFrames && settledCount_ >= kMinItems;
    // With 5 items settled, 7 unchanged and none held, this gives 5. Once 5 are held it gives 0,
    // so the texture is rebuilt only to hold more.
    return settled && settledCount_ > count_ && currentUnchanged_ >= settledCount_ ? settledCount_
                                                                                   : 0;
}

SDL_Texture* SdlBackdrop::Target() {
    const int w = currentOutput_.width;
    const int h = currentOutput_.height;
    // Clear also zeroes the held count, so Covers gives 0 for the new texture until Built is
    // called.
    if (texture_ && (textureWidth_ != w || textureHeight_ != h)) Clear();
    if (!texture_) {
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!texture_) return nullptr;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = w;
        textureHeight_ = h;
    }
    return texture_;
}

void SdlBackdrop::Built(std::size_t count) {
    count_ = count;
    built_ = currentOutput_;
}

std::size_t SdlBackdrop::Covers() const {
    const bool fits = texture_ && built_ == currentOutput_;
    return count_ > 0 && currentUnchanged_ >= count_ && fits ? count_ : 0;
}

void SdlBackdrop::EndFrame() {
    if (!observed_) return;
    observed_ = false;
    if (currentUnchanged_ < count_) Clear();  // something it holds has changed
    if (currentUnchanged_ == settledCount_) {
        if (settledFrames_ < kSettleFrames) ++settledFrames_;
    } else {
        // A new count starts again from 0 and needs kSettleFrames further frames with the same
        // count.
        settledCount_ = currentUnchanged_;
        settledFrames_ = 0;
    }
    // Swapping keeps both buffers allocated; Observe resizes and overwrites current_ next time.
    previous_.swap(current_);
    previousOutput_ = currentOutput_;
}

void SdlBackdrop::Clear() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureWidth_ = 0;
    textureHeight_ = 0;
    count_ = 0;
}

}  // namespace kickvale
