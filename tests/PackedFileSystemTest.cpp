/*
 * Builds packages in memory and checks that PackedFileSystem serves them under its root, refuses
 * ones that are not whole and catches a file changed after packing. Pack writes well-formed
 * packages and Raw wraps an index written by hand, for damage that Pack cannot produce. Control
 * goes through Open first: it checks the structure and reports a reason, and until it succeeds
 * even the root is missing. Checksums come into play later, when a file is read, so one bad file
 * does not stop the others.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/files/PackedFileSystem.h"

namespace kickvale {
namespace {

using Kind = FileSystem::Kind;

// A package as the web build's pack tool writes it: files in the order given.
std::string Pack(const std::vector<std::pair<std::string, std::string>>& files) {
    // The index holds no offsets, so a file's place is the sum of the sizes before it, and both
    // strings must grow in the same order. With kFiles the sizes are 11, 6, 10, 8 and 0, which
    // puts a.svg at byte 27 of the data.
    std::string index;
    std::string data;
    for (const auto& [path, bytes] : files) {
        // Eight hex digits and the closing zero. The digits are padded, so a small checksum still
        // fills eight places.
        char checksum[9];
        std::snprintf(checksum, sizeof checksum, "%08x", PackedFileSystem::Checksum(bytes));
        index += std::to_string(bytes.size()) + " " + checksum + " " + path + "\n";
        data += bytes;
    }
    return "KVPACK1\n" + std::to_string(index.size()) + "\n" + index + data;
}

// A package's head around an index of one's own, then data.
std::string Raw(const std::string& index, const std::string& data = "") {
    return "KVPACK1\n" + std::to_string(index.size()) + "\n" + index + data;
}

const std::vector<std::pair<std::string, std::string>> kFiles = {
    {"scenes/Menu.json", "{\"menu\": 1}"},
    {"sprites/kit/torso.svg", "<svg/>"},
    {"sprites/ui-old.svg", "<svg old/>"},
    {"sprites/ui/a.svg", "<svg a/>"},
    {"sprites/ui/b.svg", ""},
};

// Marks folders with a trailing slash, so one comparison checks names, kinds and order together.
std::vector<std::string> Names(const std::vector<FileSystem::Entry>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.push_back(entry.name + (entry.kind == Kind::Folder ? "/" : ""));
    }
    return names;
}

TEST(PackedFileSystemTest, ServesItsFilesAndFoldersUnderTheRootOnly) {
    PackedFileSystem files("/assets");
    std::string error;
    ASSERT_TRUE(files.Open(Pack(kFiles), error)) << error;

    EXPECT_EQ(files.ReadFile("/assets/scenes/Menu.json"), "{\"menu\": 1}");
    EXPECT_EQ(files.ReadFile("/assets//sprites/./ui/a.svg"), "<svg a/>");
    EXPECT_EQ(files.ReadFile("/assets/sprites/../scenes/Menu.json"), "{\"menu\": 1}");
    // An empty file reads as an empty string, while a folder or an unknown path gives nullopt, so
    // callers must test for a value and not for length.
    EXPECT_EQ(files.ReadFile("/assets/sprites/ui/b.svg"), "");
    EXPECT_EQ(files.ReadFile("/assets/sprites/ui"), std::nullopt);
    EXPECT_EQ(files.ReadFile("/assets/sprites/ui/c.svg"), std::nullopt);

    // Paths are resolved before they are compared with the root: "/assets/../assets/scenes" comes
    // back inside, "/assets/../scenes" ends outside. Names must match whole parts, so "u" does not
    // find "ui" and "/assetsX" is not under "/assets".
    const std::map<std::string, Kind> kinds = {
        {"/assets", Kind::Folder},
        {"/assets/", Kind::Folder},
        {"/assets/sprites", Kind::Folder},
        {"/assets/sprites/ui/", Kind::Folder},
        {"/assets/sprites/u", Kind::Missing},
        {"/assets/sprites/ui/a.svg", Kind::File},
        {"/assets/scenes/Menu.json/x", Kind::Missing},
        {"/assets/../assets/scenes", Kind::Folder},
        {"/assetsX/scenes", Kind::Missing},
        {"/data/scenes", Kind::Missing},
        {"assets/scenes", Kind::Missing},
        {"/assets/../scenes", Kind::Missing},
    };
    for (const auto& [path, kind] : kinds) EXPECT_EQ(files.KindOf(path), kind) << path;
    // Holds asks only whether a path lies under the root, so it is true even where no file exists.
    EXPECT_TRUE(files.Holds("/assets/anything"));
    EXPECT_FALSE(files.Holds("/assets/../data/save.db"));
    EXPECT_FALSE(files.Holds("/assetsX"));

    EXPECT_EQ(Names(files.ListFolder("/assets")),
              (std::vector<std::string>{"scenes/", "sprites/"}));
    // Only direct children are listed, and "ui/" appears once although two files lie in it.
    EXPECT_EQ(Names(files.ListFolder("/assets/sprites")),
              (std::vector<std::string>{"kit/", "ui/", "ui-old.svg"}));
    EXPECT_EQ(Names(files.ListFolder("/assets/sprites/ui")),
              (std::vector<std::string>{"a.svg", "b.svg"}));
    EXPECT_TRUE(files.ListFolder("/assets/sprites/ui/a.svg").empty());
    EXPECT_TRUE(files.ListFolder("/assets/none").empty());

    EXPECT_FALSE(files.WriteFileAtomic("/assets/scenes/Menu.json", "{}", error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_FALSE(files.Rename("/assets/scenes/Menu.json", "/assets/scenes/Old.json", error));
    EXPECT_EQ(files.ReadFile("/assets/scenes/Menu.json"), "{\"menu\": 1}");
}

// A package that is not whole is refused with a reason, and then serves nothing.
TEST(PackedFileSystemTest, RefusesADamagedPackageWithAReason) {
    const std::string good = Pack(kFiles);
    // The first line, "KVPACK1" and its newline, takes bytes 0 to 7, so the search from 8 finds
    // the end of the length line, and the index starts one byte later. Cutting 10 bytes after that
    // stops inside the first index line.
    const std::size_t indexAt = good.find('\n', 8) + 1;
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        const char* reason;
    };
    // Taking one byte off the end shortens a.svg, since b.svg has no bytes to lose. In the last
    // case the index length is right but its only line lacks the newline, so the length alone is
    // not enough to accept it.
    const std::vector<Case> cases = {
        {"empty", [] { return std::string(); }, "not a package"},
        {"another file", [] { return std::string("<!doctype html>not found"); }, "not a package"},
        {"no index length", [] { return std::string("KVPACK1\n"); }, "index is cut short"},
        {"index past the end", [&] { return good.substr(0, indexAt + 10); }, "index is cut short"},
        {"last file short", [&] { return good.substr(0, good.size() - 1); }, "cut short"},
        {"a byte more", [&] { return good + "x"; }, "1 bytes more"},
        {"size not a number", [] { return Raw("1x 00000000 a.json\n", "1"); }, "damaged at line 1"},
        {"checksum missing", [] { return Raw("1 a.json\n", "1"); }, "damaged at line 1"},
        {"path above the root",
         [] {
             return Pack({{"a.json", "1"}, {"../save.db", "x"}});
         },
         "damaged at line 2"},
        {"path from the top",
         [] {
             return Pack({{"/etc/passwd", "x"}});
         },
         "damaged at line 1"},
        {"empty part",
         [] {
             return Pack({{"scenes//a.json", "x"}});
         },
         "damaged at line 1"},
        {"named twice",
         [] {
             return Pack({{"a.json", "1"}, {"a.json", "2"}});
         },
         "a.json twice"},
        {"index line cut", [] { return Raw("1 00000000 a.json", "1"); },
         "index is cut short at line 1"},
    };
    for (const Case& c : cases) {
        PackedFileSystem files("/assets");
        std::string error;
        EXPECT_FALSE(files.Open(c.bytes(), error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(files.IsOpen()) << c.what;
        EXPECT_EQ(files.KindOf("/assets"), Kind::Missing) << c.what;
        EXPECT_EQ(files.ReadFile("/assets/a.json"), std::nullopt) << c.what;
    }
}

// A file whose bytes changed after packing reads as missing and is named in the log; the
// others still read.
TEST(PackedFileSystemTest, AFileThatFailsItsChecksumReadsAsMissingAndIsLogged) {
    std::string bytes = Pack(kFiles);
    // Swaps one letter for another, so sizes and offsets still fit and only the checksum can tell.
    // The text occurs in the data alone, as the index holds paths and not contents.
    bytes[bytes.find("<svg a/>") + 1] = 'S';
    PackedFileSystem files("/assets");
    std::string error;
    ASSERT_TRUE(files.Open(bytes, error)) << error;
    Log::SetEcho(false);
    const std::size_t lines = Log::LineCount();
    EXPECT_EQ(files.ReadFile("/assets/sprites/ui/a.svg"), std::nullopt);
    // Exactly one line may be added. Log lines count from 0, so the old count is also the index of
    // the new line.
    ASSERT_EQ(Log::LineCount(), lines + 1);
    EXPECT_NE(Log::LineAt(lines)->find("/assets/sprites/ui/a.svg"), std::string::npos);
    EXPECT_EQ(files.ReadFile("/assets/sprites/kit/torso.svg"), "<svg/>");
}

}  // namespace
}  // namespace kickvale
