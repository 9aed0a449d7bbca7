#pragma once

#include <string>
#include <vector>

#include "platform/render/RenderList.h"
#include "platform/services/Services.h"

namespace kickvale {

// The browser's share sheet (the Web Share API, with the picture as a file where the browser
// takes files); without one the text goes to the clipboard and a short notice says so.
class WebShareSheet : public ShareSheet {
public:
    static constexpr int kNoticeFrames = 150;  // 2.5 s at 60 frames a second

    void Share(const ShareRequest& request) override;

    // Called once per step.
    void Tick();
    const std::string& Notice() const { return notice_; }
    void AppendOverlay(std::vector<DrawItem>& out) const;

private:
    std::string notice_;
    int framesLeft_ = 0;
};

}  // namespace kickvale
