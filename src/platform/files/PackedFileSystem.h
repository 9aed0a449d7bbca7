#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/files/FileSystem.h"

namespace kickvale {

// Files packed into one block of bytes, read in place and never written, served under a root
// folder such as "/assets". The browser fetches the game's assets as one such package
// (platform/backend/web/tools/pack.mjs writes it): one download and no file system to build
// at every start. Each file carries a checksum, tested when it is read.
class PackedFileSystem : public FileSystem {
public:
    explicit PackedFileSystem(const std::string& root);

    // Takes the package's bytes. False, with a reason, when they are not a whole package:
    // nothing is served then.
    bool Open(std::string bytes, std::string& error);
    bool IsOpen() const { return open_; }

    // Whether path names the root or something under it, which only the package can answer.
    bool Holds(const std::string& path) const;

    // A file whose bytes fail their checksum is logged and read as missing.
    std::optional<std::string> ReadFile(const std::string& path) const override;
    std::vector<Entry> ListFolder(const std::string& path) const override;
    Kind KindOf(const std::string& path) const override;
    // The package is read-only: these always fail.
    bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                         std::string& error) override;
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;

    static std::uint32_t Checksum(std::string_view bytes);

private:
    struct File {
        std::size_t at = 0;
        std::size_t size = 0;
        std::uint32_t checksum = 0;
    };
    // The path under the root, without "." or empty parts; false when path is not under it.
    bool Inside(const std::string& path, std::string& inside) const;

    // The root's parts, worked out once: every path asked for is compared with them.
    std::vector<std::string> rootParts_;
    bool rootAbsolute_ = false;
    bool rootValid_ = false;
    std::string bytes_;
    std::map<std::string, File, std::less<>> files_;
    bool open_ = false;
};

}  // namespace kickvale
