/*
 * Turns sprite names into SVG files under one folder and reads just enough of each file to learn
 * its size. Find keeps every answer, found or not, so a name touches the disk at most once.
 */
#include "platform/SpriteLibrary.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/Log.h"

namespace kickvale {
namespace {

// Keeps names inside the sprite folder and free of extensions: "ui/ball_1" passes, while "/ball",
// "../ball" and "ball.svg" fail.
bool ValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '/';
        if (!ok) return false;
    }
    return true;
}

// Width and height of the root element, from width/height attributes or the viewBox.
bool ReadSvgSize(const std::string& file, float& width, float& height) {
    std::ifstream in(file);
    if (!in) return false;
    // Only the first 4096 bytes are searched, so the root tag has to start within them.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const auto svgAt = head.find("<svg");
    if (svgAt == std::string::npos) return false;
    const std::string tag = head.substr(svgAt, head.find('>', svgAt) - svgAt);
    std::smatch m;
    // The leading space in the pattern keeps stroke-width from being taken for width.
    static const std::regex widthRe(R"(\swidth\s*=\s*["']([0-9.]+))");
    static const std::regex heightRe(R"(\sheight\s*=\s*["']([0-9.]+))");
    static const std::regex viewBoxRe(
        R"(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
    if (std::regex_search(tag, m, widthRe)) width = std::strtof(m[1].str().c_str(), nullptr);
    if (std::regex_search(tag, m, heightRe)) height = std::strtof(m[1].str().c_str(), nullptr);
    // If either size is not positive, the viewBox replaces both: "0 0 64 32" gives 64 by 32.
    if ((width <= 0.0f || height <= 0.0f) && std::regex_search(tag, m, viewBoxRe)) {
        width = std::strtof(m[1].str().c_str(), nullptr);
        height = std::strtof(m[2].str().c_str(), nullptr);
    }
    return width > 0.0f && height > 0.0f;
}

}  // namespace

const SpriteAsset* SpriteLibrary::Find(std::string_view name) {
    // A remembered miss returns null here without being logged again.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second.get();
    std::unique_ptr<SpriteAsset> asset;
    if (ValidName(name)) {
        auto candidate = std::make_unique<SpriteAsset>();
        candidate->name = std::string(name);
        candidate->file = folder_ + "/" + std::string(name) + ".svg";
        if (ReadSvgSize(candidate->file, candidate->width, candidate->height)) {
            asset = std::move(candidate);
        }
    }
    if (!asset) Log::Write("Missing sprite: " + std::string(name));
    // Taken before the move empties asset; the cache then owns the object, and the pointer stays
    // good as entries are added.
    const SpriteAsset* result = asset.get();
    cache_.emplace(std::string(name), std::move(asset));
    return result;
}

}  // namespace kickvale
