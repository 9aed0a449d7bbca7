#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kickvale {

// The one way the engine and the game reach files: scenes, prefabs, sprites, fonts, sounds,
// caches, captures and the settings store's folder. The desktop reads and writes the disk; a
// browser build can serve files packed into it and keep written ones in browser storage.
// Paths are plain strings with '/' between parts.
class FileSystem {
public:
    enum class Kind { Missing, File, Folder };
    struct Entry {
        std::string name;  // no folder part
        Kind kind = Kind::File;
    };

    virtual ~FileSystem() = default;

    // The plain disk, shared by everything that is given no other file system.
    static FileSystem& Disk();

    // The whole file; nothing when it is missing, a folder or unreadable.
    virtual std::optional<std::string> ReadFile(const std::string& path) const = 0;
    // What is in a folder, sorted by name; empty when it is no readable folder.
    virtual std::vector<Entry> ListFolder(const std::string& path) const = 0;
    // What is at path, following links.
    virtual Kind KindOf(const std::string& path) const = 0;
    // Writes bytes to a new file of its own in path's folder and renames it over path, so a
    // reader sees the old file or the whole new one, and a link planted at path is replaced,
    // never followed. False, with a reason, when it could not; path is then as it was.
    virtual bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                                 std::string& error) = 0;
    // Moves a file or folder; an existing file at to is replaced.
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    // A database at path (the settings store) committed a transaction: storage that keeps
    // copies elsewhere brings them up to date now. The disk needs nothing.
    virtual void AfterCommit(const std::string& /*path*/) {}

    bool Exists(const std::string& path) const { return KindOf(path) != Kind::Missing; }
    bool IsFile(const std::string& path) const { return KindOf(path) == Kind::File; }
    bool IsFolder(const std::string& path) const { return KindOf(path) == Kind::Folder; }
};

}  // namespace kickvale
