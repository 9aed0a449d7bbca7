#pragma once

#include <string_view>

namespace kickvale {

// True for names that stay inside an assets folder: letters, digits, '_', '-' and '/', not
// starting with '/' and without "..". Scene files and scripts name assets; a name must never
// reach outside the folder it is looked up in.
bool IsSafeAssetName(std::string_view name);

}  // namespace kickvale
