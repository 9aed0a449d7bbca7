/*
 * Finds the longest run of bottom items that matches the last presented frame, and manages a
 * texture holding that run once it has settled. Observe comes first for each picture, since the
 * other answers rest on the count it leaves. When WantsBuild gives a count, the caller draws that
 * many items into Target and reports them with Built; Covers then tells how many items the copy
 * replaces. EndFrame makes the observed picture the one to compare with next.
 */
#include "platform/backend/sdl/SdlBackdrop.h"

#include <SDL.h>

#include <cstring>

namespace kickvale {

// Must run while the renderer still exists, because SDL frees a renderer's textures along with it.
SdlBackdrop::~SdlBackdrop() {
    if (texture_) SDL_DestroyTexture(texture_);
}

namespace {

// A 64-bit hash of what an item draws, eight bytes at a time: it runs over every item of every
// frame (hundreds of particles), where a byte at a time cost about 0.1 microseconds an item.
class Hash {
public:
    // Each word is mixed into the hash so far, so order counts; the shift folds the high bits back
    // into the low ones.
    void Word(std::uint64_t word) {
        hash_ = (hash_ ^ word) * 0x9e3779b97f4a7c15ULL;
        hash_ ^= hash_ >> 32;
    }
    void Floats(float a, float b) {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::memcpy(&x, &a, sizeof x);
        std::memcpy(&y, &b, sizeof y);
        Word(std::uint64_t{x} << 32 | y);
    }
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        // The length goes in first because the tail is padded with zeros: otherwise a short text
        // and the same text ending in a zero byte would hash alike.
        Word(size);
        for (; size >= 8; size -= 8, p += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, 8);
            Word(word);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, p, size);
        if (size > 0) Word(rest);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t SdlBackdrop::Fingerprint(const DrawItem& item) {
    Hash h;
    h.Word(
        static_cast<std::uint64_t>(item.kind) << 56 |
        static_cast<std::uint64_t>(item.align & 0xff) << 48 |
        static_cast<std::uint64_t>(item.flipX | item.flipY << 1 | item.bold << 2 | item.ui << 3));
    // The asset counts by its address, not by its content.
    h.Word(reinterpret_cast<std::uintptr_t>(item.sprite.Asset()));
    h.Floats(item.color.r, item.color.g);
    h.Floats(item.color.b, item.color.a);
    h.Floats(item.center.x, item.center.y);
    h.Floats(item.size.x, item.size.y);
    h.Floats(item.rotation, item.fontSize);
    h.Floats(item.minFontSize, item.outline.r);
    h.Floats(item.outline.g, item.outline.b);
    h.Floats(item.outline.a, item.clip.center.x);
    h.Floats(item.clip.center.y, item.clip.extents.x);
    h.Floats(item.clip.extents.y, 0.0f);
    if (!item.text.empty()) h.Bytes(item.text.data(), item.text.size());
    if (!item.points.empty()) h.Bytes(item.points.data(), item.points.size() * sizeof(Vec2));
    if (!item.widths.empty()) h.Bytes(item.widths.data(), item.widths.size() * sizeof(float));
    return h.Value();
}

void SdlBackdrop::Observe(const Letterbox& box, Color clearColor, int outputWidth, int outputHeight,
                          const std::vector<DrawItem>& items) {
    current_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) current_[i] = Fingerprint(items[i]);
    currentOutput_ = {outputWidth,         outputHeight,         box.ViewportX(), box.ViewportY(),
                      box.ViewportWidth(), box.ViewportHeight(), clearColor};
    std::size_t unchanged = 0;
    // Another size, viewport or clear colour leaves the count at 0. Otherwise the first difference
    // ends it: if only the item at index 12 of 50 moves, 12 count, as those above it may overlap
    // it.
    if (currentOutput_ == previousOutput_) {
        while (unchanged < current_.size() && unchanged < previous_.size() &&
               current_[unchanged] == previous_[unchanged]) {
            ++unchanged;
        }
    }
    currentUnchanged_ = unchanged;
    observed_ = true;
    // Changed for good (a new screen, not a capture on another output): its pixels go before
    // this picture's rasters are made, rather than beside them until the end of the frame.
    const bool sameOutput = currentOutput_.width == previousOutput_.width &&
                            currentOutput_.height == previousOutput_.height;
    if (sameOutput && currentUnchanged_ < count_) Clear();
}

std::size_t SdlBackdrop::WantsBuild() const {
    const bool settled = settledFrames_ >= kSettleFrames && settledCount_ >= kMinItems;
    // A build must gain items: with 5 held and 12 settled it asks for 12, but with 12 already held
    // it asks for nothing.
    return settled && settledCount_ > count_ && currentUnchanged_ >= settledCount_ ? settledCount_
                                                                                   : 0;
}

SDL_Texture* SdlBackdrop::Target() {
    const int w = currentOutput_.width;
    const int h = currentOutput_.height;
    if (texture_ && (textureWidth_ != w || textureHeight_ != h)) Clear();
    if (!texture_) {
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!texture_) return nullptr;
        // The copy replaces what is on the output, alpha included, instead of blending with it.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = w;
        textureHeight_ = h;
    }
    return texture_;
}

void SdlBackdrop::Built(std::size_t count) {
    count_ = count;
    // Remembered so that Covers refuses the texture on an output with another size, viewport or
    // clear colour.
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
    // The frame that brings a new count starts at 0, so ten more frames with the same count are
    // needed before WantsBuild agrees.
    if (currentUnchanged_ == settledCount_) {
        if (settledFrames_ < kSettleFrames) ++settledFrames_;
    } else {
        settledCount_ = currentUnchanged_;
        settledFrames_ = 0;
    }
    // Swapping keeps both buffers' memory for reuse; the old fingerprints left in current_ are
    // overwritten by the next Observe.
    previous_.swap(current_);
    previousOutput_ = currentOutput_;
}

// Leaves the settling counters alone, so a bottom that is still settled can be built again without
// a new wait.
void SdlBackdrop::Clear() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureWidth_ = 0;
    textureHeight_ = 0;
    count_ = 0;
}

}  // namespace kickvale
