#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kickvale {

// Rasters of large sprites kept on disk between runs, so a picture is rasterised once per size
// and read back on later starts. An entry is keyed by what produced it: the sprite file's
// content (hash and length), the width asked for and the rasteriser's version. Everything in a
// file is checked before it is used (its key, its size, a checksum of its pixels), so a stale,
// damaged or foreign entry reads as missing and is made again. Entries are written to a file of
// their own and renamed into place; the folder is kept under a budget, dropping the entries
// read least recently. Load and Store may run on several threads at once.
class RasterDiskCache {
public:
    struct Key {
        std::uint64_t sourceHash = 0;
        std::uint64_t sourceSize = 0;
        int width = 0;  // the width asked of the rasteriser
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Raster {
        int width = 0;
        int height = 0;
        bool opaque = false;              // every pixel fully covered
        std::vector<std::uint32_t> argb;  // ARGB8888 words, rows without padding
    };

    static constexpr std::uint64_t kDefaultBudgetBytes = 64ull << 20;
    // Rasters with fewer pixels are quicker to make again than to keep.
    static constexpr int kMinPixels = 128 * 128;
    static constexpr int kMaxSide = 4096;

    // folder: where the entries live, made when first written; empty: nothing is kept.
    // rasteriser: names the code that makes the rasters (its version); part of every key.
    RasterDiskCache(std::string folder, std::uint32_t rasteriser,
                    std::uint64_t budgetBytes = kDefaultBudgetBytes);

    bool Enabled() const { return !folder_.empty(); }
    const std::string& Folder() const { return folder_; }
    // Worth keeping on disk.
    static bool Keeps(int width, int height) {
        return static_cast<long long>(width) * height >= kMinPixels;
    }

    // The entry, checked; nothing when it is missing or cannot be trusted.
    std::optional<Raster> Load(const Key& key) const;
    // Writes the entry; false when it could not (the cache is only a help: nothing else fails).
    bool Store(const Key& key, const Raster& raster) const;
    // Removes entries, least recently read first, until the folder fits the budget.
    void Prune() const;
    std::string PathOf(const Key& key) const;

    // A fast 64-bit hash of bytes, for file contents and pixel checksums.
    static std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t seed = 0);

private:
    std::optional<Raster> Read(int fd, const Key& key) const;

    std::string folder_;
    std::uint32_t rasteriser_ = 0;
    std::uint64_t budget_ = kDefaultBudgetBytes;
};

}  // namespace kickvale
