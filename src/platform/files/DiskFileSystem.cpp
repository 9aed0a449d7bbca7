/*
 * Reads, lists, replaces and moves files through POSIX calls and std::filesystem. Failures come
 * back as empty results or as false with a reason, built from errno or an error code. Descriptors
 * are held by a scope guard, so early returns close them. Replacing a file is the careful path:
 * the bytes go to a temporary file beside the target, reach the disk, and only then take over the
 * name.
 */
#include "platform/files/DiskFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace kickvale {
namespace {

namespace fs = std::filesystem;

// Reads errno, so it has to run before another call can change it.
std::string Reason(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Hands the descriptor to the caller and leaves -1 behind, so the destructor does not close it
    // again.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// write() may take only part of the bytes, so the rest is offered again until none is left; a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> DiskFileSystem::ReadFile(const std::string& path) const {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    // fstat asks about the file already opened, not about the path again. The regular-file check
    // is needed because a folder can be opened for reading too.
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::string bytes;
    // The size only saves reallocations. The loop reads to the end of the file, so one that has
    // grown or shrunk since is still read by its actual content.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::vector<FileSystem::Entry> DiskFileSystem::ListFolder(const std::string& path) const {
    std::vector<Entry> entries;
    std::error_code ec;
    // The error_code forms stop the loop instead of throwing; entries gathered before an error are
    // still returned.
    for (auto it = fs::directory_iterator(path, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::error_code kindEc;
        const bool folder = it->is_directory(kindEc);
        const bool file = !folder && it->is_regular_file(kindEc);
        if (!folder && !file) continue;  // sockets, broken links
        entries.push_back({it->path().filename().string(), folder ? Kind::Folder : Kind::File});
    }
    // Directory iteration has no specified order. Names compare by character code, so "B" comes
    // before "a".
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

FileSystem::Kind DiskFileSystem::KindOf(const std::string& path) const {
    struct stat info {};
    // stat follows links, so a link to nothing is Missing; so is anything that is neither a folder
    // nor a regular file.
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return Kind::Missing;
    if (S_ISDIR(info.st_mode)) return Kind::Folder;
    return S_ISREG(info.st_mode) ? Kind::File : Kind::Missing;
}

bool DiskFileSystem::WriteFileAtomic(const std::string& path, std::string_view bytes,
                                     std::string& error) {
    const fs::path target(path);
    if (!target.has_filename()) {
        error = path + ": not a file name";
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // mkstemp opens with O_EXCL: a name planted in the folder beforehand is never written through.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkostemp writes the chosen name into temporary, which the later unlink and rename use. It
    // lies in the target's folder because rename cannot cross file systems.
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        error = Reason("cannot write", path);
        return false;
    }
    auto fail = [&](const char* what) {
        // The reason is taken before unlink, which may overwrite errno.
        error = Reason(what, path);
        ::unlink(temporary.c_str());
        return false;
    };
    // mkostemp creates the file readable by its owner only; this gives it ordinary file
    // permissions.
    if (::fchmod(fd.Get(), 0644) != 0) return fail("cannot set the mode of");
    // On the disk before the rename, so a crash never leaves an empty file under the name.
    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0) return fail("cannot write");
    // close can still report a write error, so it is checked here rather than left to the
    // destructor.
    if (::close(fd.Release()) != 0) return fail("cannot write");
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace");
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Makes the rename itself durable. The new file is already in place, so a failure here does
    // not change the result.
    if (dir.Get() >= 0) ::fsync(dir.Get());
    return true;
}

bool DiskFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) error = "cannot move " + from + " to " + to + ": " + ec.message();
    return !ec;
}

}  // namespace kickvale
