/*
 * Serves read-only files from one package held in memory. Open checks the layout and builds a
 * sorted map from path to offset, size and checksum. Each query first goes through Inside, which
 * turns the caller's path into one relative to the root, and then looks in that map. Folders are
 * not stored: they exist only as the leading parts of file paths. File contents are checked
 * against their checksums when read, not when opened.
 */
#include "platform/files/PackedFileSystem.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace kickvale {
namespace {

// The package is this mark, the index size in decimal and a newline, the index, then the files'
// bytes back to back in index order.
constexpr std::string_view kMagic = "KVPACK1\n";

// A decimal number up to the end of text; false for anything else.
bool ParseSize(std::string_view text, std::size_t& value) {
    // Twelve digits fit a 64-bit size; where size_t is narrower, from_chars reports the overflow
    // and the number is refused.
    if (text.empty() || text.size() > 12) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseChecksum(std::string_view text, std::uint32_t& value) {
    // Exactly eight hex digits, so small values need leading zeros: "0000001f" is 31.
    if (text.size() != 8) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return ec == std::errc() && end == text.data() + text.size();
}

// Parts of a path, "." and empty ones left out and ".." taking one back; false when ".." would
// go above the start.
bool Parts(std::string_view path, std::vector<std::string_view>& parts) {
    // "a/./b//../c" becomes a, c. A leading '/' only makes an empty part and is dropped, so
    // callers must tell absolute paths from relative ones themselves. The parts are views into
    // path and must not outlive it.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    return true;
}

// A path as the package names it: parts joined by '/', none of them empty, "." or "..".
bool PlainPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::vector<std::string_view> parts;
    std::size_t count = 1;
    // Counts the parts as written. Parts drops or takes back the special ones, so the numbers
    // differ: "a//b" has 3 written and 2 left, "a/../b" has 3 and 1.
    for (char c : path) count += c == '/' ? 1 : 0;
    return Parts(path, parts) && parts.size() == count;
}

}  // namespace

PackedFileSystem::PackedFileSystem(const std::string& root)
    : rootAbsolute_(!root.empty() && root.front() == '/') {
    std::vector<std::string_view> parts;
    rootValid_ = Parts(root, parts);
    rootParts_.assign(parts.begin(), parts.end());
}

std::uint32_t PackedFileSystem::Checksum(std::string_view bytes) {
    std::uint32_t hash = 0x811c9dc5u;  // FNV-1a
    // The product wraps at 32 bits, as this hash expects.
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x01000193u;
    return hash;
}

// Replaces the current package. The old one is dropped first and the members are filled only after
// every check has passed, so a failure leaves nothing open and error says why.
bool PackedFileSystem::Open(std::string bytes, std::string& error) {
    open_ = false;
    files_.clear();
    bytes_.clear();
    const std::string_view all(bytes);
    if (all.substr(0, kMagic.size()) != kMagic) {
        error = "not a package of the game's files";
        return false;
    }
    const std::size_t lengthEnd = all.find('\n', kMagic.size());
    std::size_t indexSize = 0;
    // The newline must be known to exist before the subtraction below, which then cannot wrap
    // under zero.
    if (lengthEnd == std::string_view::npos ||
        !ParseSize(all.substr(kMagic.size(), lengthEnd - kMagic.size()), indexSize) ||
        indexSize > all.size() - lengthEnd - 1) {
        error = "its index is cut short";
        return false;
    }
    std::string_view index = all.substr(lengthEnd + 1, indexSize);
    // Where the first file begins. With an index size of "20", the newline after it is at 10, the
    // index starts at 11 and the files at 31.
    std::size_t at = lengthEnd + 1 + indexSize;
    std::map<std::string, File, std::less<>> files;
    for (int line = 1; !index.empty(); ++line) {
        const std::size_t end = index.find('\n');
        if (end == std::string_view::npos) {
            error = "its index is cut short at line " + std::to_string(line);
            return false;
        }
        const std::string_view text = index.substr(0, end);
        index.remove_prefix(end + 1);
        // Each line is size, checksum and path. Only the first two spaces split it, so a path may
        // contain spaces.
        const std::size_t space1 = text.find(' ');
        const std::size_t space2 =
            space1 == std::string_view::npos ? space1 : text.find(' ', space1 + 1);
        File file;
        file.at = at;
        if (space2 == std::string_view::npos || !ParseSize(text.substr(0, space1), file.size) ||
            !ParseChecksum(text.substr(space1 + 1, space2 - space1 - 1), file.checksum) ||
            !PlainPath(text.substr(space2 + 1))) {
            error = "its index is damaged at line " + std::to_string(line);
            return false;
        }
        const std::string_view path = text.substr(space2 + 1);
        if (!files.emplace(std::string(path), file).second) {
            error = "its index names " + std::string(path) + " twice";
            return false;
        }
        // Compared with what is left instead of adding size to at, so a huge size cannot overflow.
        // This keeps at within the package for the next line.
        if (file.size > all.size() - at) {
            error = "it is cut short: " + std::to_string(all.size()) +
                    " bytes, and its index lists " + std::string(path) + " past the end";
            return false;
        }
        at += file.size;
    }
    // The files must fill the package exactly; left-over bytes mean that index and contents do not
    // belong together.
    if (at != all.size()) {
        error = "it has " + std::to_string(all.size() - at) + " bytes more than its index lists";
        return false;
    }
    // The map holds offsets, not views, so it stays right when the bytes move. The views all,
    // index and path must not be used after this.
    bytes_ = std::move(bytes);
    files_ = std::move(files);
    open_ = true;
    return true;
}

// With root "data", the path "data/x/../y.png" gives "y.png", and "data" itself gives "". False
// when the path lies outside the root.
bool PackedFileSystem::Inside(const std::string& path, std::string& inside) const {
    std::vector<std::string_view> parts;
    if (!rootValid_ || !Parts(path, parts) || parts.size() < rootParts_.size()) return false;
    // Both absolute or both relative.
    if ((!path.empty() && path.front() == '/') != rootAbsolute_) return false;
    // Whole parts are compared, so "database/y" is not taken to be inside "data".
    for (std::size_t i = 0; i < rootParts_.size(); ++i) {
        if (parts[i] != rootParts_[i]) return false;
    }
    inside.clear();
    for (std::size_t i = rootParts_.size(); i < parts.size(); ++i) {
        if (!inside.empty()) inside += '/';
        inside += parts[i];
    }
    return true;
}

bool PackedFileSystem::Holds(const std::string& path) const {
    std::string inside;
    return Inside(path, inside);
}

std::optional<std::string> PackedFileSystem::ReadFile(const std::string& path) const {
    std::string inside;
    if (!Inside(path, inside)) return std::nullopt;
    const auto it = files_.find(inside);
    if (it == files_.end()) return std::nullopt;
    const std::string_view bytes = std::string_view(bytes_).substr(it->second.at, it->second.size);
    // Checked on every read. A damaged file is logged and then looks missing to the caller.
    if (Checksum(bytes) != it->second.checksum) {
        Log::Write("Damaged in the package of the game's files: " + path);
        return std::nullopt;
    }
    return std::string(bytes);
}

std::vector<FileSystem::Entry> PackedFileSystem::ListFolder(const std::string& path) const {
    std::string inside;
    if (!Inside(path, inside) || !open_) return {};
    const std::string prefix = inside.empty() ? "" : inside + "/";
    std::set<std::string> folders;
    std::vector<Entry> entries;
    // The map is sorted, so all paths with this prefix stand together, beginning at the lower
    // bound. An empty prefix covers the whole package.
    for (auto it = files_.lower_bound(prefix);
         it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        const std::string_view rest = std::string_view(it->first).substr(prefix.size());
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) {
            entries.push_back({std::string(rest), Kind::File});
        } else if (folders.emplace(rest.substr(0, slash)).second) {
            entries.push_back({std::string(rest.substr(0, slash)), Kind::Folder});
        }
    }
    // The order of full paths is not that of names: "a.txt" comes before "a/x" because '.' sorts
    // before '/', yet folder "a" must be listed before "a.txt".
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

FileSystem::Kind PackedFileSystem::KindOf(const std::string& path) const {
    std::string inside;
    if (!Inside(path, inside) || !open_) return Kind::Missing;
    // The root counts as a folder even when the package lists no files.
    if (inside.empty()) return Kind::Folder;
    if (files_.count(inside) > 0) return Kind::File;
    // The '/' keeps "img" from matching "img2/x". The first path not below the prefix decides: if
    // it does not start with it, none does.
    const std::string prefix = inside + "/";
    const auto it = files_.lower_bound(prefix);
    const bool folder = it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
    return folder ? Kind::Folder : Kind::Missing;
}

// Fails for every path, inside the root or not, and leaves the package as it was.
bool PackedFileSystem::WriteFileAtomic(const std::string& path, std::string_view /*bytes*/,
                                       std::string& error) {
    error = "cannot write " + path + ": the game's own files are read-only";
    return false;
}

bool PackedFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
    error = "cannot move " + from + " to " + to + ": the game's own files are read-only";
    return false;
}

}  // namespace kickvale
