/*
 * Builds a PNG in memory from ARGB rows. AddRows reorders each batch into rows_ and Deflate moves
 * it through one zlib stream into idat_; Finish closes the stream and wraps the result in the
 * file's chunks. The batches share that stream, so they have to come in order and add up to the
 * height. A failure sets failed_, which makes later calls do nothing and Finish return an empty
 * string.
 */
#include "platform/backend/sdl/PngEncoder.h"

#include <zlib.h>

namespace kickvale {
namespace {

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(data);
    // The checksum covers the type and the data but not the length, hence the start taken after it
    // and the 4 added to the size.
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
    PutBigEndian(out,
                 static_cast<std::uint32_t>(crc32(0L, typed, static_cast<uInt>(data.size() + 4))));
}

}  // namespace

PngEncoder::PngEncoder(int width, int height)
    : width_(width), height_(height), stream_(std::make_unique<z_stream_s>()) {
    // The size is tested first, so zlib is not set up for an empty picture. Dropping the stream on
    // failure keeps the destructor from ending one that never began.
    failed_ = width <= 0 || height <= 0 || deflateInit(stream_.get(), Z_BEST_SPEED) != Z_OK;
    if (failed_) stream_.reset();
}

PngEncoder::~PngEncoder() {
    if (stream_) deflateEnd(stream_.get());
}

void PngEncoder::AddRows(const std::uint32_t* argb, int rows, int pitchBytes) {
    if (failed_ || rows <= 0) return;
    if (!argb || pitchBytes < width_ * 4 || rowsAdded_ + rows > height_) {
        failed_ = true;
        return;
    }
    // Four channel bytes per pixel plus the filter byte in front: a row of 2 pixels takes 9.
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4 + 1;
    rows_.resize(rowBytes * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(argb) +
                                                   static_cast<std::size_t>(y) * pitchBytes);
        unsigned char* out = rows_.data() + static_cast<std::size_t>(y) * rowBytes;
        *out++ = 0;  // no filter
        for (int x = 0; x < width_; ++x) {
            // 0xFF112233 goes out as 11 22 33 FF: red, green, blue, then alpha.
            const std::uint32_t p = row[x];
            *out++ = static_cast<unsigned char>(p >> 16);
            *out++ = static_cast<unsigned char>(p >> 8);
            *out++ = static_cast<unsigned char>(p);
            *out++ = static_cast<unsigned char>(p >> 24);
        }
    }
    rowsAdded_ += rows;
    Deflate(false);
}

void PngEncoder::Deflate(bool last) {
    z_stream_s& z = *stream_;
    z.next_in = rows_.data();
    z.avail_in = static_cast<uInt>(rows_.size());
    unsigned char out[64 * 1024];
    int result = Z_OK;
    // A full buffer may mean more output is waiting, so go round again. The last call also has to
    // reach Z_STREAM_END, or the compressed data would lack its ending.
    do {
        z.next_out = out;
        z.avail_out = sizeof out;
        result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) {
            failed_ = true;
            return;
        }
        idat_.append(reinterpret_cast<const char*>(out), sizeof out - z.avail_out);
    } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
    rows_.clear();
}

std::string PngEncoder::Finish() {
    if (failed_ || rowsAdded_ != height_) return {};
    rows_.clear();
    Deflate(true);
    if (failed_) return {};
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width_));
    PutBigEndian(header, static_cast<std::uint32_t>(height_));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits a channel, RGBA
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(idat_.size() + 64);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", idat_);
    PutChunk(png, "IEND", {});
    idat_.clear();
    return png;
}

std::string PngEncoder::Encode(const std::uint32_t* argb, int width, int height, int pitchBytes) {
    PngEncoder encoder(width, height);
    encoder.AddRows(argb, height, pitchBytes);
    return encoder.Finish();
}

}  // namespace kickvale
