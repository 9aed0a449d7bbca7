/*
 * Passes a share request to the page and, when no share sheet opened, tells the player what
 * happened through a short notice and the log.
 */
#include "platform/backend/web/WebShareSheet.h"

#include <emscripten.h>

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
    // Logged whatever the outcome, even when only the text could be copied.
    if (!request.filePath.empty()) Log::Write("Share: picture " + request.filePath);
    if (how == 1) {
        Log::Write("Share: the share sheet opened");
        return;
    }
    // The notice is set first because the log line reads its text back.
    notice_.Show(how == 2 ? "Copied to the clipboard" : "Nothing shared: no clipboard");
    Log::Write("Share: " + notice_.Text());
}

}  // namespace kickvale
