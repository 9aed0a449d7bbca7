/*
 * Finds the assets folder by trying places in a fixed order; an empty result tells the caller that
 * none was usable.
 */
#include "app/AssetFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kickvale {
namespace {

bool IsFolder(const std::filesystem::path& path) {
    // With an error_code, a path that cannot be examined gives false and does not throw.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace

std::string AssetFolder::ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? "" : exe.parent_path().string();
}

std::string AssetFolder::Find(const std::string& given) {
    // An explicit choice is kept even when wrong, so the error names what the user asked for.
    if (!given.empty()) return IsFolder(given) ? given : "";
    // An empty variable counts as unset, but a wrong one ends the search.
    if (const char* env = std::getenv("KICKVALE_ASSETS"); env && env[0] != '\0') {
        return IsFolder(env) ? env : "";
    }
    std::vector<std::filesystem::path> candidates;
    if (const std::string bin = ProgramFolder(); !bin.empty()) {
#ifdef KICKVALE_INSTALLED_ASSETS
        candidates.push_back(std::filesystem::path(bin) / KICKVALE_INSTALLED_ASSETS);
#endif
        candidates.push_back(std::filesystem::path(bin) / "assets");
    }
#ifdef KICKVALE_ASSETS_DIR
    candidates.emplace_back(KICKVALE_ASSETS_DIR);
#endif
    for (const auto& candidate : candidates) {
        // Normalising removes the detour from an installed path: "/usr/bin/../share" becomes
        // "/usr/share".
        if (IsFolder(candidate)) return candidate.lexically_normal().string();
    }
    return "";
}

}  // namespace kickvale
