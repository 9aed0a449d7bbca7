/*
 * Checks the disk file system against real files in a temporary folder, then checks that the
 * engine does its file work through whatever file system its backend returns. The fixture gives
 * each test a folder of its own and removes it afterwards. For the engine test, an in-memory file
 * system inside a headless backend serves a scene and a sprite, records commits and receives a
 * screenshot, while the settings store itself lives in the temporary folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformComponents.h"
#include "platform/files/DiskFileSystem.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened reads as an empty
// string, so comparing with expected text also fails when the file is absent.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DiskFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs the six X's at the very end and overwrites them in place, so the pattern
        // must be a writable string, and dir_ can be set only after the call.
        std::string pattern = (fs::temp_directory_path() / "kickvale-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The error_code overload reports failure without throwing, so a cleanup problem cannot
        // end the test run. Links are removed themselves, not what they point at.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Counts direct children only, hidden names included, so a leftover temporary file shows up
    // whatever it is called.
    std::size_t EntriesIn(const fs::path& folder) const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path dir_;
    DiskFileSystem files_;
};

// A link planted where the game writes is replaced, never written through, and what it
// pointed at is left alone; a failed write leaves the target and the folder as they were.
TEST_F(DiskFileSystemTest, AtomicWriteReplacesPlantedLinksAndLeavesNothingOnFailure) {
    const fs::path out = dir_ / "out";
    fs::create_directory(out);
    const fs::path victim = dir_ / "victim";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, out / "winners.png");
    // This link points at nothing. Writing through it would create the file it names, which is
    // checked for after the loop.
    fs::create_symlink(dir_ / "made-through-a-link", out / "dangling.png");

    std::string error;
    // Three starting states for the target: a link to a real file, a link to nothing, and no entry
    // at all.
    for (const char* name : {"winners.png", "dangling.png", "fresh.png"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(files_.WriteFileAtomic((out / name).string(), "PNG bytes", error)) << error;
        EXPECT_FALSE(fs::is_symlink(out / name));
        EXPECT_EQ(ReadBytes(out / name), "PNG bytes");
    }
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_FALSE(fs::exists(dir_ / "made-through-a-link"));
    EXPECT_EQ(EntriesIn(out), 3u) << "no temporary file stays behind";
    struct stat info {};
    ASSERT_EQ(stat((out / "fresh.png").c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: the owner may write, everybody
    // may read.
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    // A folder already has the target name, so the write must fail, name the path in its error and
    // leave the folder in place.
    fs::create_directory(out / "taken");
    EXPECT_FALSE(files_.WriteFileAtomic((out / "taken").string(), "x", error));
    EXPECT_NE(error.find((out / "taken").string()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(out / "taken"));
    EXPECT_FALSE(files_.WriteFileAtomic((dir_ / "missing" / "a.png").string(), "x", error));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    // The three written files plus "taken"; a fifth entry would be a leftover of the failed write.
    EXPECT_EQ(EntriesIn(out), 4u);
}

TEST_F(DiskFileSystemTest, ReadsListsAndTellsKinds) {
    fs::create_directories(dir_ / "scenes" / "sub");
    std::ofstream(dir_ / "scenes" / "b.json") << "{}";
    // Empty but present: ReadFile must return an empty string here, which differs from the missing
    // value expected for a folder or a broken link.
    std::ofstream(dir_ / "scenes" / "a.json") << "";
    fs::create_symlink(dir_ / "nowhere", dir_ / "scenes" / "broken");

    EXPECT_EQ(files_.ReadFile((dir_ / "scenes" / "b.json").string()), "{}");
    EXPECT_EQ(files_.ReadFile((dir_ / "scenes" / "a.json").string()), "");
    EXPECT_FALSE(files_.ReadFile((dir_ / "scenes").string())) << "a folder is not a file";
    EXPECT_FALSE(files_.ReadFile((dir_ / "scenes" / "broken").string()));

    const auto entries = files_.ListFolder((dir_ / "scenes").string());
    // Four entries were created, but the broken link is left out. b.json was made before a.json,
    // so the order below is by name and not by creation.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a.json");
    EXPECT_EQ(entries[1].name, "b.json");
    EXPECT_EQ(entries[2].name, "sub");
    EXPECT_EQ(entries[2].kind, FileSystem::Kind::Folder);
    EXPECT_TRUE(files_.ListFolder((dir_ / "scenes" / "a.json").string()).empty());

    EXPECT_TRUE(files_.IsFolder(dir_.string()));
    EXPECT_TRUE(files_.IsFile((dir_ / "scenes" / "a.json").string()));
    EXPECT_FALSE(files_.Exists((dir_ / "scenes" / "broken").string()));
}

// Files served from memory, as a browser build serves the ones packed into it.
class PackedFiles : public FileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path) const override {
        const auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    // Listing gives nothing and renaming is refused, so the engine test passes only if the scene
    // and the sprite are reached by their paths alone.
    std::vector<Entry> ListFolder(const std::string&) const override { return {}; }
    Kind KindOf(const std::string& path) const override {
        return files.count(path) ? Kind::File : Kind::Missing;
    }
    bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string&) override {
        files[path] = std::string(bytes);
        return true;
    }
    bool Rename(const std::string&, const std::string&, std::string&) override { return false; }
    // Keeps repeats and order, so a second commit of the same path would be noticed.
    void AfterCommit(const std::string& path) override { committed.push_back(path); }

    std::map<std::string, std::string> files;
    std::vector<std::string> committed;
};

class PackedBackend : public HeadlessBackend {
public:
    PackedBackend() : HeadlessBackend("") {}
    FileSystem& Files() override { return packed; }
    PackedFiles packed;
};

TEST_F(DiskFileSystemTest, TheEngineReachesFilesOnlyThroughItsBackend) {
    Log::SetEcho(false);
    // Declared before the engine so that it is destroyed after it.
    PackedBackend backend;
    backend.packed.files["/packed/scenes/Packed.json"] = R"({"format": 1, "objects": [
        {"name": "Flag", "components": [{"type": "SpriteRenderer", "sprite": "flag"}]}]})";
    backend.packed.files["/packed/sprites/flag.svg"] = R"(<svg width="40" height="20"></svg>)";
    const std::string store = (dir_ / "settings.db").string();
    Engine engine(backend, {"/packed", store});
    RegisterPlatformComponents(engine.Components());

    ASSERT_TRUE(engine.LoadScreenNow("Packed"));
    ASSERT_NE(engine.Sprites().Find("flag"), nullptr);
    EXPECT_EQ(engine.Sprites().Find("flag")->width, 40.0f);

    engine.Store().SetInt("k", 1);
    ASSERT_TRUE(engine.Store().Save());
    // The second save succeeds without calling AfterCommit, so the store's path appears just once
    // in the record below.
    EXPECT_TRUE(engine.Store().Save()) << "nothing to write: no commit";
    EXPECT_EQ(backend.packed.committed, std::vector<std::string>{store});

    ASSERT_TRUE(backend.CaptureScreen("/packed/shot.png"));
    // A PNG signature starts with one non-text byte, so the letters sit at positions 1 to 3.
    EXPECT_EQ(backend.packed.files["/packed/shot.png"].substr(1, 3), "PNG");
}

}  // namespace
}  // namespace kickvale
