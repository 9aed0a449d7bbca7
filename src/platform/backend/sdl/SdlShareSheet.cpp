/*
 * Turns a share request into a clipboard write and a notice, built in one string and shown once at
 * the end whether or not the copy worked.
 */
#include "platform/backend/sdl/SdlShareSheet.h"

#include <SDL.h>

#include <filesystem>
#include <utility>

#include "platform/core/Log.h"

namespace kickvale {

void SdlShareSheet::Share(const ShareRequest& request) {
    // Without text the path itself is copied, so a picture alone still fills the clipboard.
    const std::string& text = request.text.empty() ? request.filePath : request.text;
    std::string notice;
    if (SDL_SetClipboardText(text.c_str()) == 0) {
        notice = "Copied to the clipboard";
    } else {
        Log::Write(std::string("Share: the clipboard is not available (") + SDL_GetError() + ")");
        notice = "Nothing shared: no clipboard";
    }
    // Runs after a failed copy too, so the log still tells where the picture is.
    if (!request.filePath.empty()) {
        // The name fits the notice; the whole path goes to the log.
        notice += "\nPicture: " + std::filesystem::path(request.filePath).filename().string();
        Log::Write("Share: picture " + request.filePath);
    }
    notice_.Show(std::move(notice));
}

}  // namespace kickvale
