#pragma once

#include <string>
#include <vector>

#include "platform/backend/shared/ShareNotice.h"
#include "platform/render/RenderList.h"
#include "platform/services/Services.h"

namespace kickvale {

// The desktop has no share sheet: the text goes to the clipboard and a short notice over the
// picture says so, naming the file when there is one (its whole path goes to the log).
class SdlShareSheet : public ShareSheet {
public:
    static constexpr int kNoticeFrames = ShareNotice::kFrames;

    void Share(const ShareRequest& request) override;

    // Called once per presented frame.
    void Tick() { notice_.Tick(); }
    const std::string& Notice() const { return notice_.Text(); }  // empty when none is shown
    void AppendOverlay(std::vector<DrawItem>& out) const { notice_.AppendOverlay(out); }

private:
    ShareNotice notice_{130.0f, 26.0f};
};

}  // namespace kickvale
