#pragma once

#include <string>

namespace kickvale {

// The persistent data folder, where the settings store and screenshots live, and the cache.
class DataFolder {
public:
    // $XDG_DATA_HOME/kickvale when that is an absolute path, else ~/.local/share/kickvale;
    // empty when neither can be told.
    static std::string Default();
    // Creates the folder if needed; false, with a reason, when it is not a usable folder.
    static bool Prepare(const std::string& folder, std::string& error);
    // The cache folder, for what the game can make again (sprite rasters):
    // $XDG_CACHE_HOME/kickvale when that is an absolute path, else ~/.cache/kickvale; empty when
    // neither can be told. Made when first written.
    static std::string CacheDefault();
    // The settings store's file in the folder.
    static std::string StorePath(const std::string& folder);
};

}  // namespace kickvale
