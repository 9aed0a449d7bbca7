#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kickvale {

// Linear 0..1 channels, not premultiplied.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    static Color Lerp(const Color& from, const Color& to, float t);
    // "#rrggbb" or "#rrggbbaa"; false on anything else.
    static bool Parse(std::string_view text, Color& out);
    std::string Hex() const;  // "#rrggbbaa"
};

// Colour keys at times 0..1; Evaluate blends linearly between neighbouring keys.
struct Gradient {
    struct Key {
        float time = 0.0f;
        Color color;
    };
    std::vector<Key> keys;  // sorted by time

    Color Evaluate(float t) const;
};

}  // namespace kickvale
