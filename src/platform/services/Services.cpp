/*
 * Gives SystemService its default file lookup and deletion, where a missing path or filesystem
 * error yields false rather than an exception.
 */
#include "platform/services/Services.h"

#include <filesystem>
#include <system_error>

namespace kickvale {

bool SystemService::FileExists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool SystemService::DeleteFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::remove(path, error);
}

}  // namespace kickvale
