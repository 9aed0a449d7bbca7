/*
 * Checks SettingsStore against real SQLite files in a temporary folder that belongs to one test. A
 * test typically fills one store, saves, and opens the same path again, because a second store
 * shows what reached the file rather than what the first holds in memory. WriteBytes and RawSql
 * change the file behind the store's back, and MarkLog with NewLogLines shows whether the store
 * complained about it. The last test forks a writer process, kills it at random moments and checks
 * that the file holds one whole save.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {
namespace {

namespace fs = std::filesystem;
using DumpList = std::vector<std::pair<std::string, std::string>>;

// A file that can't be opened reads as an empty string, just like a zero-length one. Where the
// difference matters, ask fs::exists as well, as the damage test does for the WAL.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file directly, as another program would.
void RawSql(const fs::path& path, const std::string& sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    // ASSERT_EQ returns from this helper alone, so the calling test runs on after a failed open,
    // with the failure recorded.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error != nullptr ? error : "");
    // The message belongs to SQLite and must outlive the check above that prints it. On success
    // the pointer is null, which sqlite3_free accepts.
    sqlite3_free(error);
    // Closing the last connection normally copies the WAL into the database and deletes it. With
    // this switch the committed rows stay in the -wal file, as after a program that died.
    if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

// Matches on the name alone, so a WAL or journal moved aside together with its database counts as
// a file of its own. Directory order is unspecified: callers count the result or sort what they
// read from it.
std::vector<fs::path> SetAsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // mkdtemp writes the real name over the X's in place, so it needs the string's own buffer, and
    // the pattern is the folder's path afterwards. The database itself is not created: a test
    // starts with no file at path_.
    void SetUp() override {
        Log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "kickvale-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ / "settings.db";
    }
    void TearDown() override {
        // The overload with an error code doesn't throw, so a folder that can't be removed does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Counts from the last MarkLog. The mark starts at 0, so without that call lines logged before
    // the part under test would count too.
    std::size_t NewLogLines() const { return Log::LineCount() - logMark_; }
    void MarkLog() { logMark_ = Log::LineCount(); }
    std::string LastLogLine() const {
        const std::string* line = Log::LineAt(Log::LineCount() - 1);
        return line != nullptr ? *line : std::string();
    }

    fs::path dir_;
    fs::path path_;
    std::size_t logMark_ = 0;
};

TEST_F(SettingsStoreTest, KindsFallbacksAndOverwritesSurviveReopen) {
    // None of the three folders in between exists, so opening the store has to create them before
    // SQLite can create the file.
    const fs::path nested = dir_ / "not" / "yet" / "there" / "settings.db";
    auto fill = [](SettingsStore& store) {
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetString("name", "Kickvale");
        store.SetString("empty", "");
        // One key holds one value of one kind. "flip" goes from number to text and "flop" from
        // text to number, and the later call must replace both value and kind.
        store.SetInt("flip", 7);
        store.SetString("flip", "now text");
        store.SetString("flop", "was text");
        store.SetInt("flop", -3);
    };
    // The same checks run on the live store, on one read back from the file and on one in memory,
    // so the three can't drift apart.
    auto check = [](const SettingsStore& store) {
        EXPECT_EQ(store.GetInt("min"), INT_MIN);
        EXPECT_EQ(store.GetInt("max"), INT_MAX);
        EXPECT_EQ(store.GetString("name"), "Kickvale");
        EXPECT_TRUE(store.HasKey("empty"));
        EXPECT_EQ(store.GetString("empty", "fallback"), "");
        // Reading a key as the other kind gives the fallback.
        EXPECT_EQ(store.GetInt("flip", 42), 42);
        EXPECT_EQ(store.GetString("flip"), "now text");
        EXPECT_EQ(store.GetString("flop", "fb"), "fb");
        EXPECT_EQ(store.GetInt("flop"), -3);
        EXPECT_FALSE(store.HasKey("missing"));
        EXPECT_EQ(store.GetInt("missing", 5), 5);
        // Dump lists keys in order, with numbers as decimal text. The replaced values, 7 and "was
        // text", must not show up beside the new ones.
        EXPECT_EQ(store.Dump(), (DumpList{{"empty", ""},
                                          {"flip", "now text"},
                                          {"flop", "-3"},
                                          {"max", "2147483647"},
                                          {"min", "-2147483648"},
                                          {"name", "Kickvale"}}));
    };

    MarkLog();
    {
        SettingsStore store(nested.string());
        fill(store);
        check(store);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_TRUE(fs::exists(nested));
    {
        SettingsStore reopened(nested.string());
        check(reopened);
    }
    {
        SettingsStore memoryOnly("");
        fill(memoryOnly);
        EXPECT_TRUE(memoryOnly.Save());
        check(memoryOnly);
    }
    EXPECT_EQ(NewLogLines(), 0u);
}

TEST_F(SettingsStoreTest, OnlySavedChangesPersist) {
    {
        SettingsStore store(path_.string());
        store.SetInt("kept", 1);
        store.SetInt("removed", 2);
        ASSERT_TRUE(store.Save());
        // These three changes come after the save and go when the store is destroyed, since the
        // destructor must not save. The next store therefore still sees kept=1 and removed=2.
        store.SetInt("kept", 99);
        store.SetString("unsaved", "x");
        store.DeleteKey("removed");
    }
    {
        SettingsStore store(path_.string());
        EXPECT_EQ(store.Dump(), (DumpList{{"kept", "1"}, {"removed", "2"}}));
        // Pending changes must keep their order. The last DeleteAll drops the two saved rows and
        // the first kept=5, "after" is set and deleted again, and the second kept=5 comes after
        // the wipe. The save leaves that one row; replaying the wipe last would leave none.
        store.DeleteKey("removed");
        store.DeleteAll();  // not saved
        store.SetInt("kept", 5);
        store.DeleteAll();
        store.SetInt("after", 3);
        store.DeleteKey("after");
        store.SetInt("kept", 5);
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(path_.string());
    EXPECT_EQ(store.Dump(), (DumpList{{"kept", "5"}}));
}

// Saves asked for inside a batch reach the file together, when the outermost batch ends.
TEST_F(SettingsStoreTest, BatchedSavesLandTogetherAtTheOutermostEnd) {
    SettingsStore store(path_.string());
    store.BeginBatch();
    store.SetInt("stage", 1);
    // Inside a batch, Save only notes the request, and its true means that nothing has failed, not
    // that the file has changed.
    EXPECT_TRUE(store.Save());
    store.BeginBatch();
    store.SetInt("team", 7);
    store.Save();
    // Two batches were begun, so this closes the inner one and still writes nothing. The CopyOnly
    // reader looks at the file without altering it for the store that is open.
    EXPECT_TRUE(store.EndBatch());
    {
        SettingsStore reader(path_.string(), SettingsStore::Access::CopyOnly);
        EXPECT_TRUE(reader.Dump().empty()) << "nothing lands inside the outer batch";
    }
    EXPECT_TRUE(store.EndBatch());
    {
        SettingsStore reader(path_.string(), SettingsStore::Access::CopyOnly);
        EXPECT_EQ(reader.Dump(), (DumpList{{"stage", "1"}, {"team", "7"}}));
    }
    // A batch that asked for no save writes nothing, even with changes pending.
    store.BeginBatch();
    store.SetInt("unsaved", 1);
    EXPECT_TRUE(store.EndBatch());
    SettingsStore reader(path_.string(), SettingsStore::Access::CopyOnly);
    EXPECT_FALSE(reader.HasKey("unsaved"));
}

// A copy reads the career, WAL included, and leaves every file at the path as it was found:
// nothing created, converted, checkpointed or moved aside.
TEST_F(SettingsStoreTest, CopyReadsTheCareerAndNeverTouchesTheFiles) {
    // Names with a digest of their bytes, so a difference prints short. SQLite's index file
    // is shared memory that every reader of a WAL updates: only its presence counts.
    auto snapshot = [&] {
        // A map sorts by name, so two snapshots compare equal whatever order the directory is read
        // in. A file that appears, vanishes or changes its bytes makes them differ.
        std::map<std::string, std::size_t> files;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            files[name] =
                name.ends_with("-shm") ? 0 : std::hash<std::string>()(ReadBytes(entry.path()));
        }
        return files;
    };
    {
        SettingsStore copy(path_.string(), SettingsStore::Access::CopyOnly);
        EXPECT_TRUE(copy.Dump().empty());
        copy.SetInt("x", 1);
        // A copy has nowhere to write by design, so Save succeeds while Persists says false. A
        // store that lost its file answers false to both, as the unusable path test shows.
        EXPECT_TRUE(copy.Save());
        EXPECT_FALSE(copy.Persists());
    }
    EXPECT_TRUE(fs::is_empty(dir_)) << "a missing store is not created";

    // The optional lets the loop below close this store between its passes.
    std::optional<SettingsStore> player(std::in_place, path_.string());
    player->SetInt("stage", 3);
    player->SetString("name", "KOR");
    ASSERT_TRUE(player->Save());  // lives in the WAL while the player's store is open
    ASSERT_TRUE(fs::exists(path_.string() + "-wal"));
    for (bool playerOpen : {true, false}) {
        SCOPED_TRACE(playerOpen ? "beside the running game" : "after it quit");
        const auto before = snapshot();
        {
            SettingsStore copy(path_.string(), SettingsStore::Access::CopyOnly);
            EXPECT_EQ(copy.Dump(), (DumpList{{"name", "KOR"}, {"stage", "3"}}));
            copy.SetInt("stage", 4);
            copy.DeleteAll();
            EXPECT_TRUE(copy.Save());
        }
        EXPECT_EQ(snapshot(), before);
        // Ends the first pass, so the second sees the files as a closed store leaves them. It must
        // follow the comparison, because closing folds the WAL into the database and would look
        // like the copy's doing. The second call does nothing.
        player.reset();
    }

    WriteBytes(path_, "not a database");
    MarkLog();
    SettingsStore copy(path_.string(), SettingsStore::Access::CopyOnly);
    EXPECT_TRUE(copy.Dump().empty());
    // The copy reports the unreadable file once and starts empty. A store that may write would
    // move the file aside here.
    EXPECT_EQ(NewLogLines(), 1u);
    EXPECT_EQ(ReadBytes(path_), "not a database");
    EXPECT_TRUE(SetAsideFiles(dir_).empty());
}

// A trigger refuses one insert after the wipe has run inside the transaction: nothing of the
// save may land, and the refused changes must still be pending for the next save.
TEST_F(SettingsStoreTest, FailedSaveLandsNothingAndKeepsChangesPending) {
    SettingsStore store(path_.string());
    store.SetInt("old1", 1);
    store.SetString("old2", "two");
    ASSERT_TRUE(store.Save());

    // The trigger comes in over a second connection while the store is open. RAISE(ABORT) undoes
    // only the refused insert and leaves the transaction open, so the wipe that ran before it
    // vanishes only if the store rolls back.
    RawSql(path_,
           "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'poison' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store.DeleteAll();
    store.SetInt("new", 3);
    store.SetInt("poison", 4);
    MarkLog();
    // The second attempt fails for the same reason and adds no line, so a game that saves often
    // doesn't flood its log.
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(NewLogLines(), 1u);

    RawSql(path_, "DROP TRIGGER refuse");
    {
        SettingsStore onDisk(path_.string());
        EXPECT_EQ(onDisk.Dump(), (DumpList{{"old1", "1"}, {"old2", "two"}}));
    }
    // Nothing was set again since the failure. The wipe, "new" and "poison" must come from the
    // changes still pending, and the old rows must go with them.
    EXPECT_TRUE(store.Save());
    SettingsStore onDisk(path_.string());
    EXPECT_EQ(onDisk.Dump(), (DumpList{{"new", "3"}, {"poison", "4"}}));
}

TEST_F(SettingsStoreTest, KeysAndTextAreStoredVerbatim) {
    // Quotes, SQL fragments, a placeholder and format specifiers would do harm if a key were
    // pasted into a statement or a format string. The key with a NUL gives its length, 3 + 1 + 6 =
    // 10, because a plain literal would end at the NUL.
    const std::vector<std::string> keys = {
        "",
        "'",
        "\"",
        "'; DROP TABLE settings; --",
        "x'); DELETE FROM settings; --",
        "?1",
        "%s%n",
        " padded ",
        "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
        std::string("nul\0inside", 10),
        "\xFF\xFE not utf-8",
        std::string(10000, 'k'),
    };
    DumpList expected;
    {
        SettingsStore store(path_.string());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            store.SetString(keys[i], keys[i] + "|value");
            // The suffix gives every key a numeric partner, so both kinds go through the same odd
            // names.
            store.SetInt(keys[i] + "#n", static_cast<int>(i));
            expected.emplace_back(keys[i], keys[i] + "|value");
            expected.emplace_back(keys[i] + "#n", std::to_string(i));
        }
        ASSERT_TRUE(store.Save());
    }
    // Keys are unique, so sorting the pairs sorts by key. std::string compares bytes as unsigned,
    // which puts \xFF after ASCII, and Dump has to use the same order.
    std::sort(expected.begin(), expected.end());
    SettingsStore store(path_.string());
    EXPECT_EQ(store.Dump(), expected);
}

TEST_F(SettingsStoreTest, HandEditedRowIsIgnoredAndTheRestLoads) {
    {
        SettingsStore store(path_.string());
        store.SetInt("good", 1);
        ASSERT_TRUE(store.Save());
    }
    // 4294967296 is 2 to the 32nd: it does not fit an int, and cut to 32 bits it would pass as 0.
    // The second row has NULL where its text belongs.
    RawSql(path_,
           "INSERT INTO settings VALUES('huge', 0, 4294967296, NULL);"
           "INSERT INTO settings VALUES('textless', 1, 5, NULL);");
    MarkLog();
    SettingsStore store(path_.string());
    EXPECT_EQ(store.Dump(), (DumpList{{"good", "1"}}));
    // Each refused row logs one line. The file counts as sound, so it stays in place with its good
    // row.
    EXPECT_EQ(NewLogLines(), 2u);
    EXPECT_TRUE(SetAsideFiles(dir_).empty());
}

// One way to spoil a store. The function gets a path in an existing, empty folder and must leave a
// file there, with its own connections closed, since the test then reads the raw bytes.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// The fixed seed makes a failure repeatable, as the standard defines the sequence mt19937 yields
// for a seed.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

TEST_F(SettingsStoreTest, DamagedOrForeignFileIsMovedAsideAndReplaced) {
    const std::vector<DamageCase> cases = {
        {"random bytes", [](const fs::path& p) { WriteBytes(p, RandomBytes(8192, 7)); }},
        {"short text", [](const fs::path& p) { WriteBytes(p, "team=3\nstage=ko16\n"); }},
        {"foreign table",
         [](const fs::path& p) {
             RawSql(p,
                    "CREATE TABLE scores(who TEXT, points INTEGER); INSERT INTO scores "
                    "VALUES('x', 1)");
         }},
        {"foreign table in WAL",
         [](const fs::path& p) {
             // The table's rows stay in the -wal file, so the main file alone does not show them.
             // The store has to read the database through its WAL to recognise it as foreign, and
             // must then move the WAL as well.
             RawSql(p,
                    "PRAGMA journal_mode=WAL; CREATE TABLE scores(who TEXT); INSERT INTO scores "
                    "VALUES('only in the wal')",
                    true);
         }},
        {"our table, other application",
         [](const fs::path& p) {
             {
                 // The inner block closes the store before the SQL runs. The table and its row are
                 // right in this case, so only the application id can give the file away.
                 SettingsStore store(p.string());
                 store.SetInt("k", 1);
                 store.Save();
             }
             RawSql(p, "PRAGMA application_id = 1234");
         }},
        {"extra table",
         [](const fs::path& p) {
             { SettingsStore store(p.string()); }
             RawSql(p, "CREATE TABLE extra(x)");
         }},
        {"newer layout",
         [](const fs::path& p) {
             { SettingsStore store(p.string()); }
             RawSql(p, "PRAGMA user_version = 2");
         }},
        {"page overwritten",
         [](const fs::path& p) {
             {
                 SettingsStore store(p.string());
                 // 400 values of 100 characters are at least 40000 bytes, well over the three
                 // 4096-byte pages that the next step needs.
                 for (int i = 0; i < 400; ++i) {
                     store.SetString("key" + std::to_string(i), std::string(100, 'v'));
                 }
                 store.Save();
             }
             std::string bytes = ReadBytes(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Replaces bytes 8192 to 12287, the third page. The header in the first page stays
             // intact, so the file still opens as SQLite and the damage shows only when its
             // content is checked.
             bytes.replace(2 * 4096, 4096, RandomBytes(4096, 11));
             WriteBytes(p, bytes);
         }},
    };

    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / "case";
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path path = folder / "settings.db";
        c.make(path);
        // Read before the store opens, because opening moves the file away and puts a new one at
        // the path.
        const std::string original = ReadBytes(path);
        const bool hadWal = fs::exists(path.string() + "-wal");
        const std::string originalWal = hadWal ? ReadBytes(path.string() + "-wal") : "";
        // Counts the database and whichever companions exist. The same number must turn up under
        // set-aside names, so nothing stale is left for SQLite to apply to the new database.
        std::size_t files = 0;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            files += fs::exists(path.string() + suffix) ? 1 : 0;
        }

        MarkLog();
        {
            SettingsStore store(path.string());
            ASSERT_EQ(NewLogLines(), 1u);
            const std::string line = LastLogLine();
            const std::string marker = "moved aside to ";
            const std::size_t at = line.find(marker);
            ASSERT_NE(at, std::string::npos) << line;
            // The log line ends with the new path, so the text after the marker is the whole path.
            // This ties the message a user sees to a file that exists.
            const fs::path aside = line.substr(at + marker.size());
            EXPECT_EQ(aside.parent_path(), folder);
            EXPECT_EQ(ReadBytes(aside), original);
            if (hadWal) {
                // SQLite finds a WAL by its database's name plus "-wal". Keeping that pairing lets
                // the set-aside database still be opened with its last commits.
                EXPECT_EQ(ReadBytes(aside.string() + "-wal"), originalWal);
            }
            EXPECT_EQ(SetAsideFiles(folder).size(), files);

            EXPECT_TRUE(store.Dump().empty());
            store.SetString("fresh", "start");
            EXPECT_TRUE(store.Save());
        }
        SettingsStore reopened(path.string());
        EXPECT_EQ(reopened.Dump(), (DumpList{{"fresh", "start"}}));
        // Still the one line from the first opening: the replacement must read back without
        // another complaint.
        EXPECT_EQ(NewLogLines(), 1u);
    }
}

// A zero-length file is what a first start killed before its first commit leaves behind.
TEST_F(SettingsStoreTest, EmptyFileBecomesAStore) {
    WriteBytes(path_, "");
    MarkLog();
    {
        SettingsStore store(path_.string());
        store.SetInt("k", 1);
        EXPECT_TRUE(store.Save());
    }
    SettingsStore store(path_.string());
    EXPECT_EQ(store.Dump(), (DumpList{{"k", "1"}}));
    EXPECT_EQ(NewLogLines(), 0u);
    EXPECT_TRUE(SetAsideFiles(dir_).empty());
}

// Two damaged files follow each other so quickly that a name made from the time in seconds could
// repeat. If the second move reused the first name, "first" would be overwritten.
TEST_F(SettingsStoreTest, SecondDamageInTheSameSecondGetsItsOwnName) {
    WriteBytes(path_, "first");
    { SettingsStore store(path_.string()); }
    WriteBytes(path_, "second");
    { SettingsStore store(path_.string()); }
    std::vector<std::string> contents;
    for (const fs::path& p : SetAsideFiles(dir_)) contents.push_back(ReadBytes(p));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

// A store made for a start with nothing to read: no file until CreateFile or the first save,
// and nothing set before then is lost.
TEST_F(SettingsStoreTest, CreateLaterMakesTheFileWhenAskedAndKeepsWhatWasSet) {
    constexpr auto kLater = SettingsStore::Access::ReadWriteCreateLater;
    // Looks through a CopyOnly store, which creates no file and so can't spoil the checks that
    // none exists yet. The temporary closes at once.
    auto saved = [&] { return SettingsStore(path_.string(), SettingsStore::Access::CopyOnly).Dump(); };
    MarkLog();
    {
        SettingsStore store(path_.string(), kLater);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        EXPECT_FALSE(fs::exists(path_));
        EXPECT_TRUE(store.Persists());
        store.CreateFile();
        EXPECT_TRUE(fs::exists(path_));
        EXPECT_TRUE(saved().empty()) << "made, not saved";
        EXPECT_EQ(store.Dump(), (DumpList{{"a", "1"}, {"b", "x"}}));
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(saved(), (DumpList{{"a", "1"}, {"b", "x"}}));
    }
    {
        // With a file there, it is read at once, as any store.
        SettingsStore store(path_.string(), kLater);
        EXPECT_EQ(store.GetInt("a"), 1);
        store.SetInt("a", 2);
        // With the file already there, this must neither reload a=1 over the pending a=2 nor fail.
        store.CreateFile();
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(saved(), (DumpList{{"a", "2"}, {"b", "x"}}));
    }
    {
        // The first save makes it too.
        const fs::path other = dir_ / "other.db";
        SettingsStore store(other.string(), kLater);
        store.SetInt("c", 3);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(other.string()).Dump(), (DumpList{{"c", "3"}}));
    }
    EXPECT_EQ(NewLogLines(), 0u);
}

TEST_F(SettingsStoreTest, CreateLaterPutsWhatWasSetOverAFileMadeMeanwhileOrKeepsItInMemory) {
    constexpr auto kLater = SettingsStore::Access::ReadWriteCreateLater;
    {
        SettingsStore store(path_.string(), kLater);
        store.SetInt("changed", 2);
        // The key is unknown to this store, yet the deletion has to be remembered, as the file
        // made below will contain it.
        store.DeleteKey("deleted");
        {
            SettingsStore other(path_.string());
            other.SetInt("changed", 1);
            other.SetInt("deleted", 1);
            other.SetInt("theirs", 1);
            ASSERT_TRUE(other.Save());
        }
        store.CreateFile();
        // The other store's rows are read first and the pending changes laid over them: "changed"
        // goes from 1 to 2, "deleted" disappears and "theirs" comes in.
        EXPECT_EQ(store.Dump(), (DumpList{{"changed", "2"}, {"theirs", "1"}}));
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(SettingsStore(path_.string()).Dump(), (DumpList{{"changed", "2"}, {"theirs", "1"}}));

    WriteBytes(dir_ / "plain-file", "x");
    // A regular file stands where a folder is needed, so creation fails even for root, which
    // permission bits would not stop.
    SettingsStore store((dir_ / "plain-file" / "settings.db").string(), kLater);
    store.SetInt("still", 1);
    EXPECT_TRUE(store.Persists()) << "nothing has failed yet";
    store.CreateFile();
    EXPECT_FALSE(store.Persists());
    EXPECT_FALSE(store.Problem().empty());
    EXPECT_EQ(store.GetInt("still"), 1);
    EXPECT_FALSE(store.Save());
}

TEST_F(SettingsStoreTest, UnusablePathFallsBackToMemory) {
    WriteBytes(dir_ / "plain-file", "x");
    MarkLog();
    SettingsStore store((dir_ / "plain-file" / "settings.db").string());
    EXPECT_EQ(NewLogLines(), 1u);
    store.SetInt("still", 1);
    EXPECT_EQ(store.GetInt("still"), 1);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Persists());
    EXPECT_FALSE(store.Problem().empty());
    EXPECT_EQ(ReadBytes(dir_ / "plain-file"), "x");

    // A store file the game may read but not write is no place for a career either.
    { SettingsStore first(path_.string()); }
    fs::permissions(path_, fs::perms::owner_read);
    SettingsStore readOnly(path_.string());
    // Write permission comes back once the store has been opened. The store must keep the verdict
    // it reached then, while the new store at the end opens normally.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    // Root may write despite the permission bits, so the read-only case can't be provoked there.
    if (getuid() != 0) {
        EXPECT_FALSE(readOnly.Persists());
        EXPECT_NE(readOnly.Problem().find("read-only"), std::string::npos) << readOnly.Problem();
    }
    EXPECT_TRUE(SettingsStore(path_.string()).Persists());
}

// The writer and the checker share this form, for example "v12" for 12.
std::string TextFor(int n) {
    std::string text = "v";
    text += std::to_string(n);
    return text;
}

// Negative marks can't be mistaken for counters, which start at 1; the reader tells them apart
// with value > 0.
constexpr int kStarted = -1;
constexpr int kOpened = -2;

// A write this small to a pipe is atomic, so the parent reads whole numbers. _exit skips the
// destructors and exit handlers that the child inherited from the test program. The codes 3, 4 and
// 5 tell the parent whether a save failed, a report failed or the loop ran out.
void Report(int fd, int value) {
    if (write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(4);
}

// The child writes the same counter to every key in each save, and every fifth save starts with
// DeleteAll, so a torn transaction shows as keys that disagree or are missing. It reports each
// save that returned true through a pipe; a kill may land between a commit and its report.
[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
    // Has the kernel kill the writer when its parent dies, so an aborted test run leaves no
    // process behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Sent before the store exists, so the parent can aim a kill at the creation of the file.
    Report(reportFd, kStarted);
    SettingsStore store(path);
    Report(reportFd, kOpened);
    // Goes on from the number the last killed writer left in the file. A new file reads as 0, so
    // counting starts at 1.
    for (int n = store.GetInt("a") + 1; n < 1000000; ++n) {
        if (n % 5 == 0) store.DeleteAll();
        store.SetInt("a", n);
        store.SetString("s", TextFor(n));
        // After a wipe "t" stays out: a save of 10 leaves a, b and s, and 11 brings t back. A
        // leftover t at a multiple of five shows that the wipe was lost.
        if (n % 5 != 0) store.SetInt("t", n);
        store.SetInt("b", n);
        if (!store.Save()) _exit(3);
        Report(reportFd, n);
    }
    _exit(5);
}

TEST_F(SettingsStoreTest, KilledWriterNeverTearsOrLosesASave) {
    constexpr int kIterations = 200;
    constexpr int kRounds = 10;  // a fresh folder per round, so creation gets killed too
    std::mt19937 rng(20240611);
    // Creating the file takes a few fsyncs, a save one; fork costs vary too much to count from.
    std::uniform_int_distribution<int> creationDelayUs(0, 4000);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    std::uniform_int_distribution<int> savesFirst(0, 3);

    fs::path path;
    int observed = 0;
    int itersWithSaves = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        // 200 / 10 = 20, so iterations 0, 20, 40 and so on begin a new file. The 19 after each
        // reuse it and meet whatever earlier kills left.
        const bool fresh = iteration % (kIterations / kRounds) == 0;
        if (fresh) {
            path = dir_ / ("round" + std::to_string(iteration)) / "settings.db";
            observed = 0;
        }
        int fds[2] = {-1, -1};
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(path.string(), fds[1]);
        }
        // The parent must drop its copy of the write end, or the pipe never reports its end and
        // the draining loop below hangs.
        close(fds[1]);
        const int waitFor = fresh ? kStarted : kOpened;
        int value = 0;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value) &&
               value != waitFor) {
        }
        // Starts at the value seen last time, so a writer killed before its first report still
        // must not have lost older saves.
        int reported = observed;
        // Let a few saves land first, so a slow or busy machine still kills mid-stream.
        for (int saves = fresh ? 0 : savesFirst(rng);
             saves > 0 &&
             read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);) {
            if (value > 0) {
                reported = value;
                --saves;
            }
        }
        usleep(static_cast<useconds_t>(fresh ? creationDelayUs(rng) : delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting first means that the writer can no longer touch the file or the pipe, so
        // draining then yields its last report.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);

        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            // Skips kOpened, which is still in the pipe in a fresh round.
            if (value > 0) reported = value;
        }
        close(fds[0]);

        MarkLog();
        // Destroyed at the end of the iteration, before the next fork, because an SQLite
        // connection must not be carried into a child process.
        SettingsStore store(path.string());
        ASSERT_EQ(NewLogLines(), 0u) << LastLogLine();
        ASSERT_TRUE(SetAsideFiles(path.parent_path()).empty());
        const int a = store.GetInt("a");
        ASSERT_GE(a, reported) << "a reported save was lost";
        // With 12 reported, 12 is exact and 13 was committed but killed before its report. 11
        // would be a lost save, and 14 can't happen, as 13 is reported before 14 begins.
        ASSERT_LE(a, reported + 1);
        if (a == 0) {
            ASSERT_TRUE(store.Dump().empty());
        } else {
            const std::string n = std::to_string(a);
            DumpList expected = {{"a", n}, {"b", n}, {"s", TextFor(a)}};
            if (a % 5 != 0) expected.emplace_back("t", n);
            ASSERT_EQ(store.Dump(), expected);
        }
        if (a > observed) ++itersWithSaves;
        observed = a;
    }
    // Guards against a writer too slow to ever reach a save before it is killed.
    EXPECT_GT(itersWithSaves, kIterations / 4);
}

}  // namespace
}  // namespace kickvale
