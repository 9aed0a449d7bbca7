#pragma once

#include <string>
#include <vector>

#include "platform/backend/shared/ShareNotice.h"
#include "platform/render/RenderList.h"
#include "platform/services/Services.h"

namespace kickvale {

// The browser's share sheet (the Web Share API, with the picture as a file where the browser
// takes files); without one the text goes to the clipboard and a short notice says so.
class WebShareSheet : public ShareSheet {
public:
    static constexpr int kNoticeFrames = ShareNotice::kFrames;

    void Share(const ShareRequest& request) override;

    // Called once per step.
    void Tick() { notice_.Tick(); }
    const std::string& Notice() const { return notice_.Text(); }
    void AppendOverlay(std::vector<DrawItem>& out) const { notice_.AppendOverlay(out); }

private:
    ShareNotice notice_{110.0f, 28.0f};
};

}  // namespace kickvale
