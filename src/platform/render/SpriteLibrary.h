#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileSystem.h"
#include "platform/render/Sprite.h"

namespace kickvale {

// SVG sprites under one folder, by name ("flags/bra" is <folder>/flags/bra.svg). A sprite's
// size is read from its file the first time it is asked for. Sprites can also be made from
// another one with its colours swapped (a kit template recoloured per team).
class SpriteLibrary {
public:
    // Every occurrence of `from` (the exact text, any letter case, e.g. "#ff00ff") becomes `to`.
    struct ColourSwap {
        std::string from;
        std::string to;
    };

    SpriteLibrary(FileSystem& files, std::string folder)
        : files_(files), folder_(std::move(folder)) {}
    // On the plain disk.
    explicit SpriteLibrary(std::string folder)
        : SpriteLibrary(FileSystem::Disk(), std::move(folder)) {}

    // Null, with one log line the first time, when there is no such sprite.
    const SpriteAsset* Find(std::string_view name);
    const std::string& Folder() const { return folder_; }

    // Makes sprite `name` from sprite `templateName`'s file with the swaps applied all at once
    // (a swap's result is never swapped again). Null, with the reason in error, when the name
    // is not a safe asset name or is already known, or the template cannot be read.
    const SpriteAsset* AddRecoloured(std::string_view name, std::string_view templateName,
                                     const std::vector<ColourSwap>& swaps, std::string& error);

    // The SVG text with the swaps applied.
    static std::string Recolour(std::string_view svg, const std::vector<ColourSwap>& swaps);

private:
    FileSystem& files_;
    std::string folder_;
    std::map<std::string, std::unique_ptr<SpriteAsset>, std::less<>> cache_;  // null: missing
};

}  // namespace kickvale
