/*
 * Puts the shared text on the clipboard and raises a short notice, which lives in notice_ with a
 * countdown beside it. Share sets both, Tick counts down once per presented frame and clears the
 * text, and AppendOverlay draws for as long as the text is not empty.
 */
#include "platform/backend/sdl/SdlShareSheet.h"

#include <SDL.h>

#include <filesystem>

#include "platform/core/Input.h"
#include "platform/core/Log.h"

namespace kickvale {

void SdlShareSheet::Share(const ShareRequest& request) {
    // The text wins over the path: the path is copied only when there is no text.
    const std::string& text = request.text.empty() ? request.filePath : request.text;
    if (SDL_SetClipboardText(text.c_str()) == 0) {
        notice_ = "Copied to the clipboard";
    } else {
        Log::Write(std::string("Share: the clipboard is not available (") + SDL_GetError() + ")");
        notice_ = "Nothing shared: no clipboard";
    }
    if (!request.filePath.empty()) {
        // The name fits the notice; the whole path goes to the log.
        notice_ += "\nPicture: " + std::filesystem::path(request.filePath).filename().string();
        Log::Write("Share: picture " + request.filePath);
    }
    // A new share during a notice replaces the text and starts the full count again.
    framesLeft_ = kNoticeFrames;
}

void SdlShareSheet::Tick() {
    // The text is cleared on the step from 1 to 0 only, so an idle Tick does nothing.
    if (framesLeft_ > 0 && --framesLeft_ == 0) notice_.clear();
}

void SdlShareSheet::AppendOverlay(std::vector<DrawItem>& out) const {
    if (notice_.empty()) return;
    const Vec2 center{InputState::kReferenceWidth * 0.5f, 1040.0f};
    DrawItem panel;
    panel.kind = DrawItem::Kind::Rect;
    panel.center = center;
    panel.size = {660.0f, 130.0f};
    panel.color = {0.0f, 0.0f, 0.0f, 0.8f};
    panel.ui = true;
    out.push_back(panel);

    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.text = notice_;
    label.center = center;
    label.size = {620.0f, 120.0f};
    label.fontSize = 26.0f;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    label.ui = true;
    out.push_back(label);
}

}  // namespace kickvale
