#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct z_stream_s;

namespace kickvale {

// Pictures as PNG files (8-bit RGBA, no interlace), made for speed rather than the smallest
// file: rows are stored unfiltered and deflated at zlib's fastest level, which for the game's
// flat-shaded screens is also about as small as the library's default. Rows are taken a few at
// a time, so a picture never has to be held whole beside its file.
class PngEncoder {
public:
    PngEncoder(int width, int height);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The next rows, top to bottom: ARGB8888 words, rows pitchBytes apart.
    void AddRows(const std::uint32_t* argb, int rows, int pitchBytes);
    // The bytes of the file once every row was added; empty when the picture is empty, had
    // too few or too many rows, or could not be compressed.
    std::string Finish();

    // The whole picture at once.
    static std::string Encode(const std::uint32_t* argb, int width, int height, int pitchBytes);

private:
    void Deflate(bool last);

    int width_ = 0;
    int height_ = 0;
    int rowsAdded_ = 0;
    bool failed_ = false;
    std::unique_ptr<z_stream_s> stream_;
    std::vector<unsigned char> rows_;  // rows waiting for the compressor, each with its filter
    std::string idat_;                 // compressed so far
};

}  // namespace kickvale
