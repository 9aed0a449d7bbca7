#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kickvale {

// A picture file read into memory, for tools and tests that look at what was drawn.
struct SdlPicture {
    struct Pixel {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;
    };

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // rows top to bottom

    // Any format SDL2_image reads; false when the file does not load.
    static bool Load(const std::string& path, SdlPicture& out);
    const Pixel& At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

}  // namespace kickvale
