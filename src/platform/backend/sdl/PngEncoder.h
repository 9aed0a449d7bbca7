#pragma once

#include <cstdint>
#include <string>

namespace kickvale {

// Pictures as PNG files (8-bit RGBA, no interlace), made for speed rather than the smallest
// file: rows are stored unfiltered and deflated at zlib's fastest level, which for the game's
// flat-shaded screens is also about as small as the library's default.
class PngEncoder {
public:
    // ARGB8888 pixels (the word per pixel; rows pitchBytes apart) to the bytes of a PNG file;
    // empty when the picture is empty or cannot be compressed.
    static std::string Encode(const std::uint32_t* argb, int width, int height, int pitchBytes);
};

}  // namespace kickvale
