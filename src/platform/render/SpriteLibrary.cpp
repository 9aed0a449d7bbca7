#include "platform/render/SpriteLibrary.h"

#include <cstdlib>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/scene/AssetName.h"

namespace kickvale {
namespace {

// The number an attribute of the tag starts with, or 0.
float Attribute(const std::string& tag, const std::string& name, std::size_t index = 0) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        const bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                          tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (!wordStart || p >= tag.size() || tag[p] != '=') {
            at += name.size();
            continue;
        }
        ++p;
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '"' || tag[p] == '\'')) ++p;
        const char* cursor = tag.c_str() + p;
        float value = 0.0f;
        for (std::size_t i = 0; i <= index; ++i) {
            char* end = nullptr;
            value = std::strtof(cursor, &end);
            if (end == cursor) return 0.0f;
            cursor = end;
            while (*cursor == ' ' || *cursor == ',') ++cursor;
        }
        return value;
    }
    return 0.0f;
}

// Width and height of the root element, from width/height attributes or the viewBox.
bool ReadSvgSize(const std::string& file, float& width, float& height) {
    std::ifstream in(file);
    if (!in) return false;
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const auto svgAt = head.find("<svg");
    if (svgAt == std::string::npos) return false;
    const std::string tag = head.substr(svgAt, head.find('>', svgAt) - svgAt);
    width = Attribute(tag, "width");
    height = Attribute(tag, "height");
    if (width <= 0.0f || height <= 0.0f) {
        width = Attribute(tag, "viewBox", 2);
        height = Attribute(tag, "viewBox", 3);
    }
    return width > 0.0f && height > 0.0f;
}

}  // namespace

const SpriteAsset* SpriteLibrary::Find(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second.get();
    std::unique_ptr<SpriteAsset> asset;
    if (IsSafeAssetName(name)) {
        auto candidate = std::make_unique<SpriteAsset>();
        candidate->name = std::string(name);
        candidate->file = folder_ + "/" + std::string(name) + ".svg";
        if (ReadSvgSize(candidate->file, candidate->width, candidate->height)) {
            asset = std::move(candidate);
        }
    }
    if (!asset) Log::Write("Missing sprite: " + std::string(name));
    const SpriteAsset* result = asset.get();
    cache_.emplace(std::string(name), std::move(asset));
    return result;
}

}  // namespace kickvale
