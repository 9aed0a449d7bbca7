/*
 * Passes a share request to the page and, unless a share sheet opened, shows a short notice over
 * the game. Share sets the text and a countdown, Tick runs the countdown and clears the text, and
 * AppendOverlay draws a panel for as long as there is text.
 */
#include "platform/backend/web/WebShareSheet.h"

#include <emscripten.h>

#include "platform/core/Input.h"
#include "platform/core/Log.h"

// 1: the share sheet opened, 2: copied to the clipboard, 0: neither is there.
// clang-format off
EM_JS(int, kv_share, (const char* text, const char* subject, const char* path, const char* mime), {
    return Module.kv.share(UTF8ToString(text), UTF8ToString(subject), UTF8ToString(path),
                           UTF8ToString(mime));
});
// clang-format on

namespace kickvale {

void WebShareSheet::Share(const ShareRequest& request) {
    const int how = kv_share(request.text.c_str(), request.subject.c_str(),
                             request.filePath.c_str(), request.mimeType.c_str());
    if (!request.filePath.empty()) Log::Write("Share: picture " + request.filePath);
    // An opened sheet needs no notice; one still showing from an earlier share runs out as usual.
    if (how == 1) {
        Log::Write("Share: the share sheet opened");
        return;
    }
    notice_ = how == 2 ? "Copied to the clipboard" : "Nothing shared: no clipboard";
    Log::Write("Share: " + notice_);
    // A new notice replaces the old text and restarts the full count.
    framesLeft_ = kNoticeFrames;
}

void WebShareSheet::Tick() {
    // Testing before decrementing keeps the counter at 0 when idle, and the text is cleared on the
    // step from 1 to 0.
    if (framesLeft_ > 0 && --framesLeft_ == 0) notice_.clear();
}

void WebShareSheet::AppendOverlay(std::vector<DrawItem>& out) const {
    if (notice_.empty()) return;
    const Vec2 center{InputState::kReferenceWidth * 0.5f, 1040.0f};
    DrawItem panel;
    panel.kind = DrawItem::Kind::Rect;
    panel.center = center;
    panel.size = {660.0f, 110.0f};
    panel.color = {0.0f, 0.0f, 0.0f, 0.8f};
    panel.ui = true;
    // Goes in before the label, so the text lies over the dark panel.
    out.push_back(panel);

    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.text = notice_;
    label.center = center;
    label.size = {620.0f, 100.0f};
    label.fontSize = 28.0f;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    label.ui = true;
    out.push_back(label);
}

}  // namespace kickvale
