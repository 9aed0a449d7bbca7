#pragma once

#include <string>
#include <vector>

#include "platform/render/RenderList.h"

namespace kickvale {

// The short notice over the picture of a share sheet that took the clipboard instead (or shared
// nothing): a dark panel with the text, for kFrames ticks.
class ShareNotice {
public:
    static constexpr int kFrames = 150;  // 2.5 s at 60 ticks a second

    // The panel's height and the text's size, reference pixels.
    ShareNotice(float height, float fontSize) : height_(height), fontSize_(fontSize) {}

    void Show(std::string text);
    void Tick();
    const std::string& Text() const { return text_; }  // empty when none is shown
    void AppendOverlay(std::vector<DrawItem>& out) const;

private:
    float height_;
    float fontSize_;
    std::string text_;
    int framesLeft_ = 0;
};

}  // namespace kickvale
