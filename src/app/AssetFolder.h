#pragma once

#include <string>

namespace kickvale {

// Where the game's assets (scenes/, prefabs/, sprites/) are.
class AssetFolder {
public:
    // In order: the given folder, $KICKVALE_ASSETS, an installed layout next to the program
    // (<bin>/../share/kickvale/assets or <bin>/assets), the source tree it was built from.
    // Empty when none of these is a folder.
    static std::string Find(const std::string& given);

    // The folder holding the running program; empty when it cannot be told.
    static std::string ProgramFolder();
};

}  // namespace kickvale
