/*
 * Works out where the game keeps its data and cache, and makes the data folder ready. XdgFolder
 * holds the lookup that Default and CacheDefault share. An empty path means no folder could be
 * worked out, and Prepare turns that into a message for the user.
 */
#include "app/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kickvale {

namespace {

// $variable/kickvale, else $HOME/fallback/kickvale.
std::string XdgFolder(const char* variable, const std::filesystem::path& fallback) {
    // Relative XDG paths are to be ignored: they would depend on the working folder.
    if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/') {
        return (std::filesystem::path(xdg) / "kickvale").string();
    }
    // An empty HOME counts as unset: joined anyway, it would give .local/share/kickvale relative
    // to the working folder.
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        return (std::filesystem::path(home) / fallback / "kickvale").string();
    }
    return "";
}

}  // namespace

std::string DataFolder::Default() {
    return XdgFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::string DataFolder::CacheDefault() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

bool DataFolder::Prepare(const std::string& folder, std::string& error) {
    if (folder.empty()) {
        error = "no data folder: HOME is not set; give one with --data-dir";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder itself decides, not ec: one that already exists passes, while a plain file of
    // that name fails.
    if (!std::filesystem::is_directory(folder)) {
        error = "cannot create the data folder " + folder + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

std::string DataFolder::StorePath(const std::string& folder) {
    return (std::filesystem::path(folder) / "settings.db").string();
}

}  // namespace kickvale
