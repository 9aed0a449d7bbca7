#pragma once

#include <string>
#include <vector>

#include "platform/render/RenderList.h"
#include "platform/services/Services.h"

namespace kickvale {

// The desktop has no share sheet: the text goes to the clipboard and a short notice over the
// picture says so, naming the file when there is one (its whole path goes to the log).
class SdlShareSheet : public ShareSheet {
public:
    static constexpr int kNoticeFrames = 150;  // 2.5 s at 60 frames a second

    void Share(const ShareRequest& request) override;

    // Called once per presented frame.
    void Tick();
    const std::string& Notice() const { return notice_; }  // empty when none is shown
    void AppendOverlay(std::vector<DrawItem>& out) const;

private:
    std::string notice_;
    int framesLeft_ = 0;
};

}  // namespace kickvale
