/*
 * Keeps each raster as one file: a fixed header followed by the raw pixels. Store fills the
 * header, hashes the pixels and writes both through WriteAtomic; Load opens the file PathOf names,
 * lets Read check it and renews its time, which Prune later sorts by. The methods change no
 * member, so the folder is the only state that calls share. Store does not look at the budget: the
 * folder shrinks only when Prune is called.
 */
#include "platform/backend/sdl/RasterDiskCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kickvale {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'K', 'V', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr std::uint32_t kFormat = 1;
constexpr std::uint32_t kByteOrder = 0x01020304u;  // read back otherwise on a foreign machine
constexpr const char* kExtension = ".raster";

// Written to disk as it lies in memory, so the order and types of the fields are the file format;
// a change to them calls for a new kFormat.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t byteOrder;
    std::uint32_t rasteriser;
    std::uint32_t flags;  // 1: opaque
    std::uint64_t sourceHash;
    std::uint64_t sourceSize;
    std::int32_t requestWidth;
    std::int32_t width;
    std::int32_t height;
    std::int32_t reserved;
    std::uint64_t pixelHash;
};
// 8 + 4 x 4 + 2 x 8 + 4 x 4 + 8 = 64: the fields fill the struct with no padding, so no stray
// bytes reach the file.
static_assert(sizeof(Header) == 64);

// Every step can be undone, so different inputs give different results while their bits are spread
// over the word.
std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

// Reads exactly size bytes at the file's current offset.
bool ReadExactly(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes + done, size - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes to a new file beside path and renames it over path.
bool WriteAtomic(const std::string& path, const void* first, std::size_t firstSize,
                 const void* second, std::size_t secondSize) {
    // Beside the target, so the rename stays within one file system; the random suffix gives two
    // threads storing the same key a file each.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = true;
    for (const auto& [data, size] : {std::pair{first, firstSize}, std::pair{second, secondSize}}) {
        const auto* bytes = static_cast<const char*>(data);
        std::size_t done = 0;
        while (ok && done < size) {
            const ssize_t n = ::write(fd, bytes + done, size - done);
            if (n <= 0) ok = false;
            done += n > 0 ? static_cast<std::size_t>(n) : 0;
        }
    }
    // close comes first in the expression so that it runs even after a failed write; its own error
    // also keeps the file from being renamed.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::string folder, std::uint32_t rasteriser,
                                 std::uint64_t budgetBytes)
    : folder_(std::move(folder)), rasteriser_(rasteriser), budget_(budgetBytes) {}

std::uint64_t RasterDiskCache::Hash(const void* data, std::size_t size, std::uint64_t seed) {
    // Four lanes of 64-bit words, mixed at the end: several bytes a nanosecond.
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t lanes[4] = {seed ^ 0x9e3779b97f4a7c15ull, seed + 0x632be59bd9b4e019ull, ~seed,
                              seed * 0x94d049bb133111ebull + 1};
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word = 0;
            // Copied because the data need not be aligned for 64-bit reads.
            std::memcpy(&word, bytes + i + 8 * lane, 8);
            lanes[lane] = (lanes[lane] ^ word) * 0x100000001b3ull;
            lanes[lane] ^= lanes[lane] >> 29;
        }
    }
    std::uint64_t h = size;
    for (std::uint64_t lane : lanes) h = Mix(h ^ Mix(lane));
    // The up to 31 bytes left after the blocks: 70 bytes make two blocks and 6 single steps.
    for (; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return Mix(h);
}

std::string RasterDiskCache::PathOf(const Key& key) const {
    // Source hash, source size, width and rasteriser all go into the name. Two keys could still
    // meet in one name, which is why Read compares the fields in the header.
    const std::uint64_t name = Mix(key.sourceHash ^ Mix(key.sourceSize) ^
                                   Mix(static_cast<std::uint64_t>(key.width) << 32 | rasteriser_));
    char file[32];
    std::snprintf(file, sizeof file, "%016llx%s", static_cast<unsigned long long>(name),
                  kExtension);
    return (fs::path(folder_) / file).string();
}

std::optional<RasterDiskCache::Raster> RasterDiskCache::Load(const Key& key) const {
    if (!Enabled()) return std::nullopt;
    const std::string path = PathOf(key);
    // An entry is a plain file; a link planted in its place is not followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    std::optional<Raster> raster = Read(fd, key);
    ::close(fd);
    // Read just now: the last to be pruned.
    if (raster) ::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
    return raster;
}

// Works on the open descriptor throughout, so the size and the bytes belong to the same file even
// if Store renames a new one over the path meanwhile.
std::optional<RasterDiskCache::Raster> RasterDiskCache::Read(int fd, const Key& key) const {
    struct stat info {};
    Header header{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !ReadExactly(fd, &header, sizeof header)) {
        return std::nullopt;
    }
    const bool fits = std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
                      header.format == kFormat && header.byteOrder == kByteOrder &&
                      header.rasteriser == rasteriser_ && header.sourceHash == key.sourceHash &&
                      header.sourceSize == key.sourceSize && header.requestWidth == key.width &&
                      header.width > 0 && header.height > 0 && header.width <= kMaxSide &&
                      header.height <= kMaxSide;
    if (!fits) return std::nullopt;
    const std::size_t pixelBytes =
        static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height) * 4;
    // Checked before the buffer is made: 100 x 50 pixels need 20000 bytes, so the file must be
    // 20064 long.
    if (static_cast<std::uint64_t>(info.st_size) != sizeof(Header) + pixelBytes) {
        return std::nullopt;
    }
    Raster raster;
    raster.width = header.width;
    raster.height = header.height;
    raster.opaque = (header.flags & 1u) != 0;
    raster.argb.resize(pixelBytes / 4);
    if (!ReadExactly(fd, raster.argb.data(), pixelBytes) ||
        Hash(raster.argb.data(), pixelBytes) != header.pixelHash) {
        return std::nullopt;
    }
    return raster;
}

bool RasterDiskCache::Store(const Key& key, const Raster& raster) const {
    const std::size_t pixelBytes =
        static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height) * 4;
    if (!Enabled() || raster.width <= 0 || raster.height <= 0 || raster.width > kMaxSide ||
        raster.height > kMaxSide || raster.argb.size() * 4 != pixelBytes) {
        return false;
    }
    std::error_code ec;
    // An error here is not looked at: if the folder is missing, making the temporary file fails
    // and Store returns false.
    fs::create_directories(folder_, ec);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = kFormat;
    header.byteOrder = kByteOrder;
    header.rasteriser = rasteriser_;
    header.flags = raster.opaque ? 1u : 0u;
    header.sourceHash = key.sourceHash;
    header.sourceSize = key.sourceSize;
    header.requestWidth = key.width;
    header.width = raster.width;
    header.height = raster.height;
    header.pixelHash = Hash(raster.argb.data(), pixelBytes);
    return WriteAtomic(PathOf(key), &header, sizeof header, raster.argb.data(), pixelBytes);
}

void RasterDiskCache::Prune() const {
    if (!Enabled()) return;
    struct Found {
        fs::path path;
        std::uint64_t size;
        fs::file_time_type read;
    };
    std::vector<Found> entries;
    std::uint64_t total = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::error_code entryError;
        // A file still being written ends in its random suffix, not in kExtension, so it is passed
        // over.
        if (it->path().extension() != kExtension || !it->is_regular_file(entryError)) continue;
        const std::uint64_t size = it->file_size(entryError);
        const fs::file_time_type read = it->last_write_time(entryError);
        if (entryError) continue;
        entries.push_back({it->path(), size, read});
        total += size;
    }
    if (total <= budget_) return;
    // Oldest time first. Load renews the time on each hit, so an entry written long ago but read
    // today goes late.
    std::sort(entries.begin(), entries.end(),
              [](const Found& a, const Found& b) { return a.read < b.read; });
    for (const Found& entry : entries) {
        if (total <= budget_) break;
        // A file that could not be removed keeps its share of the total, and the next one is
        // tried.
        if (fs::remove(entry.path, ec)) total -= entry.size;
    }
}

}  // namespace kickvale
