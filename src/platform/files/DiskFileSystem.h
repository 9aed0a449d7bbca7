/*
 * Declares the disk-backed implementation of FileSystem. It adds no data members, so calls share
 * nothing but the disk itself, and AfterCommit() keeps the base's empty body.
 */
#pragma once

#include "platform/files/FileSystem.h"

namespace kickvale {

// Files on the local disk.
class DiskFileSystem : public FileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path) const override;
    std::vector<Entry> ListFolder(const std::string& path) const override;
    Kind KindOf(const std::string& path) const override;
    bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                         std::string& error) override;
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;
};

}  // namespace kickvale
