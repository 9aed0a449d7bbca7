/*
 * Sends each file call either to the asset package or to the disk file system, depending on
 * whether the package holds the path. OpenAssets fills the package from the page's memory, and
 * AfterCommit has the page store the data folder.
 */
#include "platform/backend/web/WebFileSystem.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, kv_sync_data, (), { Module.kv.syncData(); });
EM_JS(double, kv_assets_size, (), { return Module.kv.assetsSize(); });
EM_JS(void, kv_take_assets, (char* into), { Module.kv.takeAssets(into); });
// clang-format on

namespace kickvale {

bool WebFileSystem::OpenAssets(std::string& error) {
    // A double carries sizes beyond an int's range and leaves negative values free to mean that
    // there is no package.
    const double size = kv_assets_size();
    if (size < 0) {
        error = "kickvale.data: the page has not fetched it";
        return false;
    }
    // The string must have its full size before the page copies into it, as the page gets only the
    // address.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    kv_take_assets(bytes.data());
    if (!assets_.Open(std::move(bytes), error)) {
        // Open has put its reason in error, which is kept behind the prefix.
        error = "kickvale.data is damaged: " + error;
        return false;
    }
    return true;
}

std::optional<std::string> WebFileSystem::ReadFile(const std::string& path) const {
    return assets_.Holds(path) ? assets_.ReadFile(path) : DiskFileSystem::ReadFile(path);
}

std::vector<FileSystem::Entry> WebFileSystem::ListFolder(const std::string& path) const {
    return assets_.Holds(path) ? assets_.ListFolder(path) : DiskFileSystem::ListFolder(path);
}

FileSystem::Kind WebFileSystem::KindOf(const std::string& path) const {
    return assets_.Holds(path) ? assets_.KindOf(path) : DiskFileSystem::KindOf(path);
}

bool WebFileSystem::WriteFileAtomic(const std::string& path, std::string_view bytes,
                                    std::string& error) {
    if (assets_.Holds(path)) return assets_.WriteFileAtomic(path, bytes, error);
    return DiskFileSystem::WriteFileAtomic(path, bytes, error);
}

bool WebFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
    // One end in the package is enough to send the rename there, so the disk never gets a package
    // path.
    if (assets_.Holds(from) || assets_.Holds(to)) return assets_.Rename(from, to, error);
    return DiskFileSystem::Rename(from, to, error);
}

void WebFileSystem::AfterCommit(const std::string& /*path*/) {
    // The store lives in the data folder; the page writes whatever of the folder changed
    // (the database, its journal, a damaged store set aside), not just the one file.
    kv_sync_data();
}

}  // namespace kickvale
