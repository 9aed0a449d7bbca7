#include "platform/backend/web/WebFileSystem.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, kv_sync_data, (), { Module.kv.syncData(); });
// clang-format on

namespace kickvale {

void WebFileSystem::AfterCommit(const std::string& /*path*/) {
    // The store lives in the data folder; the page writes whatever of the folder changed
    // (the database, its journal, a damaged store set aside), not just the one file.
    kv_sync_data();
}

}  // namespace kickvale
