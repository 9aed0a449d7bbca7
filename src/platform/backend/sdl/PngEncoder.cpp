#include "platform/backend/sdl/PngEncoder.h"

#include <zlib.h>

#include <vector>

namespace kickvale {
namespace {

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void PutChunk(std::string& out, const char* type, const unsigned char* data, std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(reinterpret_cast<const char*>(data), size);
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0L, typed, static_cast<uInt>(size + 4))));
}

}  // namespace

std::string PngEncoder::Encode(const std::uint32_t* argb, int width, int height, int pitchBytes) {
    if (!argb || width <= 0 || height <= 0 || pitchBytes < width * 4) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4 + 1;  // filter byte first
    std::vector<unsigned char> raw(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(argb) +
                                                   static_cast<std::size_t>(y) * pitchBytes);
        unsigned char* out = raw.data() + static_cast<std::size_t>(y) * rowBytes;
        *out++ = 0;  // no filter
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            *out++ = static_cast<unsigned char>(p >> 16);
            *out++ = static_cast<unsigned char>(p >> 8);
            *out++ = static_cast<unsigned char>(p);
            *out++ = static_cast<unsigned char>(p >> 24);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_SPEED) != Z_OK) {
        return {};
    }
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(packedSize + 64);
    unsigned char header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] =
            static_cast<unsigned char>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    PutChunk(png, "IHDR", header, sizeof header);
    PutChunk(png, "IDAT", packed.data(), packedSize);
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace kickvale
