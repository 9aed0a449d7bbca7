/*
 * Turns lists of draw items into flat arrays that the page's script reads straight from the
 * program's memory. Pack walks the items and then the overlays, and PackItem writes one fixed-size
 * record for each, putting text bytes and trail points in two side arrays that the record points
 * into by offset and length. Draw and Capture both go through Pack and share its buffers, so each
 * call overwrites what the one before it packed. Sprite numbers and laid-out texts are kept
 * between frames, so an unchanged label is not measured again while its entry lasts.
 */
#include "platform/backend/web/WebCanvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/shared/TextWrap.h"
#include "platform/files/FileSystem.h"
#include "platform/render/Sprite.h"

// clang-format off
EM_JS(void, kv_add_sprite, (int id, const char* path, const char* svg, float width,
                            float height), {
    Module.kv.addSprite(id, UTF8ToString(path), UTF8ToString(svg), width, height);
});
// Items, texts and trails cross as bare addresses, good only during the call, because the next
// Pack clears and refills the buffers.
EM_JS(void, kv_draw, (const float* items, int count, const char* texts, const float* trails,
                      float r, float g, float b, float a), {
    Module.kv.draw(items, count, texts, trails, r, g, b, a);
});
EM_JS(int, kv_capture, (const char* path, const float* items, int count, const char* texts,
                        const float* trails, float r, float g, float b, float a), {
    return Module.kv.capture(UTF8ToString(path), items, count, texts, trails, r, g, b, a) ? 1 : 0;
});
EM_JS(float, kv_measure_text, (const char* text, float fontSize, int bold), {
    return Module.kv.measureText(text, fontSize, bold);
});
// clang-format on

namespace kickvale {
namespace {

// The layout runtime.js reads: kItemFloats numbers an item.
constexpr std::size_t kItemFloats = 24;
// Bounds the layout cache, which a changing text such as a counter would otherwise grow without
// end.
constexpr std::size_t kMaxLineBlocks = 512;

float KindNumber(DrawItem::Kind kind) {
    switch (kind) {
        case DrawItem::Kind::Sprite:
            return 0.0f;
        case DrawItem::Kind::Rect:
            return 1.0f;
        case DrawItem::Kind::Text:
            return 2.0f;
        case DrawItem::Kind::Trail:
            return 3.0f;
    }
    // A value outside the enum is drawn as a Rect.
    return 1.0f;
}

}  // namespace

// Numbers count up from 0 in order of first use, taken from the map's size before the insert, so
// entries must not be erased or a number would be given twice. No asset gives -1.
int WebCanvas::SpriteId(const SpriteAsset* asset) {
    if (!asset) return -1;
    auto it = spriteIds_.find(asset);
    if (it != spriteIds_.end()) return it->second;
    const int id = static_cast<int>(spriteIds_.size());
    spriteIds_.emplace(asset, id);
    // A made sprite (a recoloured kit) brings its own text; its file name names no file.
    if (!asset->svg.empty()) {
        kv_add_sprite(id, asset->file.c_str(), asset->svg.c_str(), asset->width, asset->height);
    } else {
        // An unreadable file registers an empty text and keeps its number, so it is not read again
        // every frame.
        const std::string text = files_.ReadFile(asset->file).value_or("");
        kv_add_sprite(id, asset->file.c_str(), text.c_str(), asset->width, asset->height);
    }
    return id;
}

// The reference holds until a later call clears the cache, so the caller copies the lines out
// before asking for another item's.
const WebCanvas::Laid& WebCanvas::Lines(const DrawItem& item) {
    // Holds everything that changes the breaks or the size; colour, alignment and box height do
    // not, so items differing only in those share one entry.
    LinesKey key{item.text, item.fontSize, item.minFontSize, item.bold, item.size.x};
    auto it = lines_.find(key);
    if (it != lines_.end()) return it->second;
    if (lines_.size() >= kMaxLineBlocks) lines_.clear();
    // Measured at the font size in reference pixels: the breaks are the same on every screen.
    const int bold = item.bold ? 1 : 0;
    // The box width is rounded down and measured widths up, so rounding cannot make a line pass as
    // fitting when it is too wide: a 100.6 box counts as 100, a 100.2 line as 101.
    const int wrap = item.size.x > 0.0f ? static_cast<int>(std::floor(item.size.x)) : 0;
    Laid laid;
    laid.fontSize = item.fontSize;
    if (item.minFontSize > 0.0f) {
        const auto measureAt = [bold](int size, std::string_view line) {
            const std::string text(line);
            return static_cast<int>(
                std::ceil(kv_measure_text(text.c_str(), static_cast<float>(size), bold)));
        };
        const int nominal = static_cast<int>(std::lround(item.fontSize));
        const int fitted = TextWrap::FitSize(
            item.text, wrap, nominal, std::max(1, static_cast<int>(std::lround(item.minFontSize))),
            measureAt);
        // Fitting works in whole sizes, so the asked size is replaced only if the text had to
        // shrink: 17.5 is tried as 18, and stays 17.5 when 18 comes back.
        if (fitted != nominal) laid.fontSize = static_cast<float>(fitted);
    }
    const float fontSize = laid.fontSize;
    const auto measure = [fontSize, bold](std::string_view line) {
        const std::string text(line);
        return static_cast<int>(std::ceil(kv_measure_text(text.c_str(), fontSize, bold)));
    };
    bool first = true;
    for (const std::string& line : TextWrap::Lines(item.text, wrap, measure)) {
        if (!first) laid.lines += '\n';
        laid.lines += line;
        first = false;
    }
    return lines_.emplace(std::move(key), std::move(laid)).first->second;
}

// Slots 18 and 19 are offset and length in the side array that the kind selects; they stay zero
// for other kinds and for empty text.
void WebCanvas::PackItem(const DrawItem& item, float* f) {
    f[0] = KindNumber(item.kind);
    f[1] = static_cast<float>(SpriteId(item.sprite.Asset()));
    f[2] = item.color.r;
    f[3] = item.color.g;
    f[4] = item.color.b;
    f[5] = item.color.a;
    f[6] = item.center.x;
    f[7] = item.center.y;
    f[8] = item.size.x;
    f[9] = item.size.y;
    f[10] = item.rotation;
    // Bit flags in one number: flipped in x and bold gives 1 + 4 = 5.
    f[11] = static_cast<float>((item.flipX ? 1 : 0) | (item.flipY ? 2 : 0) | (item.bold ? 4 : 0));
    f[12] = item.fontSize;
    f[13] = static_cast<float>(item.align);
    f[14] = item.outline.r;
    f[15] = item.outline.g;
    f[16] = item.outline.b;
    f[17] = item.outline.a;
    if (item.kind == DrawItem::Kind::Text && !item.text.empty()) {
        const Laid& laid = Lines(item);
        f[12] = laid.fontSize;
        // Offset and length count UTF-8 bytes, not characters: after 12 bytes of earlier text,
        // "Goal" is stored as 12 and 4.
        f[18] = static_cast<float>(texts_.size());
        f[19] = static_cast<float>(laid.lines.size());
        texts_ += laid.lines;
    } else if (item.kind == DrawItem::Kind::Trail) {
        // A point without a width, or a width without a point, is left out.
        const std::size_t n = std::min(item.points.size(), item.widths.size());
        // The offset counts floats while the length counts points: after one trail of two points,
        // the next starts at 6.
        f[18] = static_cast<float>(trails_.size());
        f[19] = static_cast<float>(n);
        for (std::size_t p = 0; p < n; ++p) {
            trails_.insert(trails_.end(), {item.points[p].x, item.points[p].y, item.widths[p]});
        }
    }
    // A camera's viewport, or nothing (all zero) for the whole screen.
    f[20] = item.clip.center.x;
    f[21] = item.clip.center.y;
    f[22] = item.clip.extents.x;
    f[23] = item.clip.extents.y;
}

void WebCanvas::Pack(const std::vector<DrawItem>& items, const std::vector<DrawItem>& overlays) {
    // Zeroing every record matters because PackItem leaves some slots unwritten, which would
    // otherwise keep the last frame's values.
    packed_.assign((items.size() + overlays.size()) * kItemFloats, 0.0f);
    trails_.clear();
    texts_.clear();
    float* f = packed_.data();
    for (const std::vector<DrawItem>* list : {&items, &overlays}) {
        for (const DrawItem& item : *list) {
            PackItem(item, f);
            f += kItemFloats;
        }
    }
    texts_ += '\0';
}

void WebCanvas::Draw(Color clearColor, const std::vector<DrawItem>& items,
                     const std::vector<DrawItem>& overlays) {
    Pack(items, overlays);
    kv_draw(packed_.data(), static_cast<int>(items.size() + overlays.size()), texts_.c_str(),
            trails_.data(), clearColor.r, clearColor.g, clearColor.b, clearColor.a);
}

bool WebCanvas::Capture(const std::string& path, Color clearColor,
                        const std::vector<DrawItem>& items) {
    Pack(items, {});
    return kv_capture(path.c_str(), packed_.data(), static_cast<int>(items.size()), texts_.c_str(),
                      trails_.data(), clearColor.r, clearColor.g, clearColor.b, clearColor.a) != 0;
}

}  // namespace kickvale
