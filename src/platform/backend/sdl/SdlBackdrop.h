#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/core/Color.h"
#include "platform/render/RenderList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace kickvale {

// For the software renderer: the bottom of the picture that has stayed the same for a while (a
// sky, a stadium, a pitch), kept drawn in a texture the size of the output, so a frame starts
// with one plain copy instead of drawing those items again. It follows the frames as they are
// presented; the moment one of the items it holds changes, it holds nothing until the new
// bottom has settled.
class SdlBackdrop {
public:
    explicit SdlBackdrop(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlBackdrop();
    SdlBackdrop(const SdlBackdrop&) = delete;
    SdlBackdrop& operator=(const SdlBackdrop&) = delete;

    // Frames the bottom must stay the same before it is drawn into the texture, and the fewest
    // items worth keeping (one alone costs what the copy does).
    static constexpr int kSettleFrames = 10;
    static constexpr std::size_t kMinItems = 2;

    // Notes a picture about to be drawn on an output of the given size: how many of its items,
    // from the bottom, are as they were in the last presented frame on the same output. The
    // calls below are about this picture. Only the last one noted before EndFrame counts as that
    // frame's, so a capture drawn between frames changes nothing. On the same output, a texture
    // that no longer holds what is drawn is let go at once.
    void Observe(const Letterbox& box, Color clearColor, int outputWidth, int outputHeight,
                 const std::vector<DrawItem>& items);
    // How many items from the bottom to draw into the texture now (0: none).
    std::size_t WantsBuild() const;
    // The texture to draw them into, the output's size; null when it cannot be made.
    SDL_Texture* Target();
    // The texture now holds count items of this picture.
    void Built(std::size_t count);
    // How many items from the bottom a copy of the texture stands in for (0: it cannot).
    std::size_t Covers() const;
    SDL_Texture* Texture() const { return texture_; }

    // Once per presented frame.
    void EndFrame();
    void Clear();
    std::size_t Count() const { return count_; }

    // Stands for everything an item draws: items with equal fingerprints draw the same.
    static std::uint64_t Fingerprint(const DrawItem& item);

private:
    struct Output {
        int width = 0;
        int height = 0;
        int viewX = 0;
        int viewY = 0;
        int viewWidth = 0;
        int viewHeight = 0;
        Color clear;
        friend bool operator==(const Output&, const Output&) = default;
    };

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    std::size_t count_ = 0;  // items the texture holds
    Output built_;

    std::vector<std::uint64_t> previous_;  // fingerprints of the last presented frame
    Output previousOutput_;
    std::vector<std::uint64_t> current_;  // of the frame being drawn
    Output currentOutput_;
    std::size_t currentUnchanged_ = 0;
    bool observed_ = false;

    std::size_t settledCount_ = 0;  // the unchanged count of the last frames...
    int settledFrames_ = 0;         // ...and for how many frames it has held
};

}  // namespace kickvale
