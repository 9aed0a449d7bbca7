#pragma once

#include "platform/files/DiskFileSystem.h"

namespace kickvale {

// Emscripten's files: the packed assets in memory and the data folder on IndexedDB. The data
// folder is read from IndexedDB before the program starts; each committed save of the store
// writes what changed in it back at once, in one IndexedDB transaction begun before the step
// ends, so a tab closed right after a save still finds it.
class WebFileSystem : public DiskFileSystem {
public:
    void AfterCommit(const std::string& path) override;
};

}  // namespace kickvale
