/*
 * Blends colours, converts them to and from hex text, and reads gradients by blending the two keys
 * around a time.
 */
#include "platform/core/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kickvale {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // t is not clamped: 0 gives from, 1 gives to, and 1.5 overshoots.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::Parse(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 1, so the short form is opaque. "#ff8000" fills the rest with 1, 128/255 and
    // 0. out is written after the loop, so a bad digit leaves it untouched.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string Color::Hex() const {
    auto byte = [](float v) {
        // Clamps and rounds to the nearest byte, so a parsed colour gives its own digits back.
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
    return buffer;
}

Color Gradient::Evaluate(float t) const {
    // Without keys the result is the default colour, opaque white.
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            // The earlier tests failed, so t lies past a.time. With keys at 0.2 and 0.6, t = 0.3
            // blends a quarter of the way.
            return Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

}  // namespace kickvale
