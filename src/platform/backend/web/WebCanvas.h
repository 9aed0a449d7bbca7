#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/RenderList.h"

namespace kickvale {

class FileSystem;
struct SpriteAsset;

// Hands render lists to the page's 2D canvas: one flat array of numbers per frame, the texts
// already broken into lines, sprites by number (the page loads each SVG file once).
class WebCanvas {
public:
    // Sprite files are read from files.
    explicit WebCanvas(const FileSystem& files) : files_(files) {}

    // Draws items, then overlays over them, on the page's canvas, fitted to it.
    void Draw(Color clearColor, const std::vector<DrawItem>& items,
              const std::vector<DrawItem>& overlays);
    // The picture at 720 x 1280 as a PNG file; false when it could not be written.
    bool Capture(const std::string& path, Color clearColor, const std::vector<DrawItem>& items);

private:
    void Pack(const std::vector<DrawItem>& items, const std::vector<DrawItem>& overlays);
    void PackItem(const DrawItem& item, float* f);
    int SpriteId(const SpriteAsset* asset);
    struct Laid {
        std::string lines;  // joined by '\n'
        float fontSize = 0.0f;
    };
    // The text broken into lines that fit the box, at the size it is drawn (smaller than asked
    // for a label that shrinks to fit).
    const Laid& Lines(const DrawItem& item);

    const FileSystem& files_;
    std::vector<float> packed_;
    std::vector<float> trails_;
    std::string texts_;
    std::unordered_map<const SpriteAsset*, int> spriteIds_;
    using LinesKey = std::tuple<std::string, float, float, bool, float>;
    std::map<LinesKey, Laid> lines_;
};

}  // namespace kickvale
