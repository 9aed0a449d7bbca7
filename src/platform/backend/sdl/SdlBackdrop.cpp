#include "platform/backend/sdl/SdlBackdrop.h"

#include <SDL.h>

namespace kickvale {

SdlBackdrop::~SdlBackdrop() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool SdlBackdrop::SameDrawing(const DrawItem& a, const DrawItem& b) {
    return a.kind == b.kind && a.sprite == b.sprite && a.color == b.color && a.center == b.center &&
           a.size == b.size && a.rotation == b.rotation && a.flipX == b.flipX &&
           a.flipY == b.flipY && a.text == b.text && a.fontSize == b.fontSize &&
           a.align == b.align && a.bold == b.bold && a.outline == b.outline &&
           a.points == b.points && a.widths == b.widths && a.ui == b.ui;
}

void SdlBackdrop::Observe(const Letterbox& box, Color clearColor, int outputWidth, int outputHeight,
                          const std::vector<DrawItem>& items) {
    current_ = items;
    currentOutput_ = {outputWidth,         outputHeight,         box.ViewportX(), box.ViewportY(),
                      box.ViewportWidth(), box.ViewportHeight(), clearColor};
    std::size_t unchanged = 0;
    if (currentOutput_ == previousOutput_) {
        while (unchanged < items.size() && unchanged < previous_.size() &&
               SameDrawing(items[unchanged], previous_[unchanged])) {
            ++unchanged;
        }
    }
    currentUnchanged_ = unchanged;
    observed_ = true;
}

std::size_t SdlBackdrop::WantsBuild() const {
    const bool settled = settledFrames_ >= kSettleFrames && settledCount_ >= kMinItems;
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
        settledCount_ = currentUnchanged_;
        settledFrames_ = 0;
    }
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
