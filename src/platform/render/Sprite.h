#pragma once

#include <string>

namespace kickvale {

// A picture file known to the sprite library. Sizes are the file's own, in pixels; in the world
// a sprite measures pixels / kPixelsPerUnit units.
struct SpriteAsset {
    static constexpr float kPixelsPerUnit = 100.0f;

    std::string name;  // path under the sprites folder, without ".svg"
    std::string file;  // full path; for a made sprite the path it would have, which is unique
    float width = 0.0f;
    float height = 0.0f;
    std::string svg = {};  // a made sprite's own SVG text (a recoloured template); empty: read file
};

// A handle to a sprite asset; the empty handle draws nothing (or a plain colour in UI images).
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(const SpriteAsset* asset) : asset_(asset) {}

    bool IsValid() const { return asset_ != nullptr; }
    const SpriteAsset* Asset() const { return asset_; }
    std::string Name() const { return asset_ ? asset_->name : std::string(); }
    float WorldWidth() const { return asset_ ? asset_->width / SpriteAsset::kPixelsPerUnit : 0.0f; }
    float WorldHeight() const {
        return asset_ ? asset_->height / SpriteAsset::kPixelsPerUnit : 0.0f;
    }

    friend bool operator==(const Sprite&, const Sprite&) = default;

private:
    const SpriteAsset* asset_ = nullptr;
};

}  // namespace kickvale
