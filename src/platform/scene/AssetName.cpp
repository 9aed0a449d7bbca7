/*
 * Checks a name character by character against a short list of allowed ones, after the tests on
 * its length and shape.
 */
#include "platform/scene/AssetName.h"

namespace kickvale {

bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.size() > kMaxAssetName || name.front() == '/' ||
        name.find("..") != std::string_view::npos) {
        return false;
    }
    for (char c : name) {
        // Plain ranges, so the locale plays no part.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '/';
        if (!ok) return false;
    }
    return true;
}

}  // namespace kickvale
