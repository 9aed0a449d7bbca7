#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

namespace kickvale {

// SVG sprites under one folder, by name ("flags/bra" is <folder>/flags/bra.svg). A sprite's
// size is read from its file the first time it is asked for.
class SpriteLibrary {
public:
    explicit SpriteLibrary(std::string folder) : folder_(std::move(folder)) {}

    // Null, with one log line the first time, when there is no such sprite.
    const SpriteAsset* Find(std::string_view name);
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::map<std::string, std::unique_ptr<SpriteAsset>, std::less<>> cache_;  // null: missing
};

}  // namespace kickvale
