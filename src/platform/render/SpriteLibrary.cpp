/*
 * Finds SVG sprites by name, measures them from their root tag and makes recoloured copies.
 * Sprites from files and made ones share one cache, and a failed lookup is kept there as null, so
 * a file added later is not noticed. Entries are not removed and each asset has its own
 * allocation, so the pointers Find returns hold as long as the library lives. AddRecoloured gets
 * its template through Find, swaps the colours in its text and measures the result.
 */
#include "platform/render/SpriteLibrary.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/scene/AssetName.h"

namespace kickvale {
namespace {

// The number an attribute of the tag starts with, or 0.
float Attribute(const std::string& tag, const std::string& name, std::size_t index = 0) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        // The name must begin a word: without this test "width" would also match inside
        // "stroke-width". After a false match the search goes on behind it.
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
        // Reads number after number up to the wanted one, counted from 0: in viewBox="0 0 64 32"
        // index 2 gives 64 and index 3 gives 32. Too few numbers give 0.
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
bool SvgSize(const std::string& text, float& width, float& height) {
    const auto svgAt = text.find("<svg");
    if (svgAt == std::string::npos) return false;
    const std::string tag = text.substr(svgAt, text.find('>', svgAt) - svgAt);
    width = Attribute(tag, "width");
    height = Attribute(tag, "height");
    // One missing or non-positive size is enough to take both from the viewBox, so the two come
    // from the same source.
    if (width <= 0.0f || height <= 0.0f) {
        width = Attribute(tag, "viewBox", 2);
        height = Attribute(tag, "viewBox", 3);
    }
    return width > 0.0f && height > 0.0f;
}

bool ReadSvgSize(const FileSystem& files, const std::string& file, float& width, float& height) {
    const std::optional<std::string> bytes = files.ReadFile(file);
    // Only the first 4096 bytes are searched, so a root tag that starts after them makes the
    // sprite count as missing.
    return bytes && SvgSize(bytes->substr(0, 4096), width, height);
}

bool SameLetters(std::string_view text, std::size_t at, std::string_view word) {
    // An empty word must not match, or Recolour would advance by zero and loop for ever. The
    // caller keeps at within text; past its end the unsigned subtraction would wrap.
    if (word.empty() || text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) !=
            std::tolower(static_cast<unsigned char>(word[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

const SpriteAsset* SpriteLibrary::Find(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second.get();
    std::unique_ptr<SpriteAsset> asset;
    if (IsSafeAssetName(name)) {
        auto candidate = std::make_unique<SpriteAsset>();
        candidate->name = std::string(name);
        candidate->file = folder_ + "/" + std::string(name) + ".svg";
        if (ReadSvgSize(files_, candidate->file, candidate->width, candidate->height)) {
            asset = std::move(candidate);
        }
    }
    if (!asset) Log::Write("Missing sprite: " + std::string(name));
    const SpriteAsset* result = asset.get();
    cache_.emplace(std::string(name), std::move(asset));
    return result;
}

std::string SpriteLibrary::Recolour(std::string_view svg, const std::vector<ColourSwap>& swaps) {
    std::string out;
    out.reserve(svg.size());
    // Only where a swap's first letter stands is a swap tried: a kit is made at every start.
    bool starts[256] = {};
    for (const ColourSwap& swap : swaps) {
        if (swap.from.empty()) continue;
        const auto first = static_cast<unsigned char>(swap.from[0]);
        starts[std::tolower(first)] = starts[std::toupper(first)] = true;
    }
    for (std::size_t at = 0; at < svg.size();) {
        const ColourSwap* swap = nullptr;
        if (!starts[static_cast<unsigned char>(svg[at])]) {
            out += svg[at++];
            continue;
        }
        // The first matching swap in list order wins, not the longest: with "#fff" to "#000"
        // listed before "#ffffff", the text "#ffffff" becomes "#000fff".
        for (const ColourSwap& candidate : swaps) {
            if (SameLetters(svg, at, candidate.from)) {
                swap = &candidate;
                break;
            }
        }
        if (swap) {
            out += swap->to;
            at += swap->from.size();
        } else {
            out += svg[at++];
        }
    }
    return out;
}

const SpriteAsset* SpriteLibrary::AddRecoloured(std::string_view name,
                                                std::string_view templateName,
                                                const std::vector<ColourSwap>& swaps,
                                                std::string& error) {
    if (!IsSafeAssetName(name)) {
        error = "not a sprite name: \"" + std::string(name) + "\"";
        return nullptr;
    }
    // A null entry left by a failed Find counts as known too, so a sprite has to be made before
    // its name is asked for.
    if (cache_.count(name)) {
        error = "sprite " + std::string(name) + " exists already";
        return nullptr;
    }
    const SpriteAsset* source = IsSafeAssetName(templateName) ? Find(templateName) : nullptr;
    std::string text;
    // A made template has its text in memory and perhaps no file at its path, so this branch is
    // what lets a recoloured sprite be recoloured again.
    if (source && !source->svg.empty()) {
        text = source->svg;
    } else if (source) {
        text = files_.ReadFile(source->file).value_or(std::string());
    }
    auto asset = std::make_unique<SpriteAsset>();
    asset->name = std::string(name);
    asset->file = folder_ + "/" + asset->name + ".svg";
    asset->svg = Recolour(text, swaps);
    // A template file that could not be read left an empty text, which has no root tag, so it
    // fails here as well.
    if (!source || !SvgSize(asset->svg, asset->width, asset->height)) {
        error = "sprite " + std::string(templateName) + " cannot be read";
        return nullptr;
    }
    const SpriteAsset* result = asset.get();
    cache_.emplace(std::string(name), std::move(asset));
    return result;
}

}  // namespace kickvale
