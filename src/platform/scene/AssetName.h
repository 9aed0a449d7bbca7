#pragma once

#include <cstddef>
#include <string_view>

namespace kickvale {

// The longest asset name: far above any real one, and short enough that every file name made
// from it fits the file system.
constexpr std::size_t kMaxAssetName = 128;

// True for names that stay inside an assets folder: letters, digits, '_', '-' and '/', not
// starting with '/' and without "..", at most kMaxAssetName long. Scene files and scripts name
// assets; a name must never reach outside the folder it is looked up in.
bool IsSafeAssetName(std::string_view name);

}  // namespace kickvale
