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

SdlBackdrop::Output SdlBackdrop::OutputOf(const Letterbox& box, Color clearColor) {
    return {box.ViewportX(), box.ViewportY(), box.ViewportWidth(), box.ViewportHeight(),
            clearColor};
}

std::size_t SdlBackdrop::Observe(const Letterbox& box, Color clearColor,
                                 const std::vector<DrawItem>& items) {
    current_ = items;
    currentOutput_ = OutputOf(box, clearColor);
    std::size_t unchanged = 0;
    if (currentOutput_ == previousOutput_) {
        while (unchanged < items.size() && unchanged < previous_.size() &&
               SameDrawing(items[unchanged], previous_[unchanged])) {
            ++unchanged;
        }
    }
    currentUnchanged_ = unchanged;
    observed_ = true;
    return unchanged;
}

std::size_t SdlBackdrop::WantsBuild(std::size_t unchanged) const {
    const bool settled = settledFrames_ >= kSettleFrames && settledCount_ >= kMinItems;
    return settled && settledCount_ > count_ && unchanged >= settledCount_ ? settledCount_ : 0;
}

SDL_Texture* SdlBackdrop::Target(int outputWidth, int outputHeight) {
    if (texture_ && (textureWidth_ != outputWidth || textureHeight_ != outputHeight)) Clear();
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     outputWidth, outputHeight);
        if (!texture_) return nullptr;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = outputWidth;
        textureHeight_ = outputHeight;
    }
    return texture_;
}

void SdlBackdrop::Built(std::size_t count, const Letterbox& box, Color clearColor) {
    count_ = count;
    built_ = OutputOf(box, clearColor);
}

std::size_t SdlBackdrop::Covers(std::size_t unchanged, const Letterbox& box, Color clearColor,
                                int outputWidth, int outputHeight) const {
    const bool fits = texture_ && textureWidth_ == outputWidth && textureHeight_ == outputHeight &&
                      built_ == OutputOf(box, clearColor);
    return count_ > 0 && unchanged >= count_ && fits ? count_ : 0;
}

void SdlBackdrop::EndFrame() {
    if (!observed_) return;
    observed_ = false;
    if (currentUnchanged_ < count_) count_ = 0;  // something it holds has changed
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
