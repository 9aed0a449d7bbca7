#pragma once

#include <string>

#include "platform/files/DiskFileSystem.h"
#include "platform/files/PackedFileSystem.h"

namespace kickvale {

// The browser's files: the game's assets from the package the page fetched (kickvale.data),
// read in place, and emscripten's file system for the rest, with the data folder on
// IndexedDB. The data folder is read from IndexedDB before the program starts; each committed
// save of the store writes what changed in it back at once, in one IndexedDB transaction begun
// before the step ends, so a tab closed right after a save still finds it.
class WebFileSystem : public DiskFileSystem {
public:
    explicit WebFileSystem(std::string assetsFolder) : assets_(std::move(assetsFolder)) {}

    // Takes the package from the page, which holds it from then on no more. False, with a
    // reason, when the page has none or it is damaged.
    bool OpenAssets(std::string& error);

    std::optional<std::string> ReadFile(const std::string& path) const override;
    std::vector<Entry> ListFolder(const std::string& path) const override;
    Kind KindOf(const std::string& path) const override;
    bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                         std::string& error) override;
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;
    void AfterCommit(const std::string& path) override;

private:
    PackedFileSystem assets_;
};

}  // namespace kickvale
