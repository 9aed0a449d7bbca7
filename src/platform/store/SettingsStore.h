#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kickvale {

// Persistent key-value store of ints and strings. Reads and writes work on memory; Save() makes
// every change since the last save durable in one transaction. A key holds either an int or a
// string; reading it as the other kind gives the default.
//
// Opening never fails the game: a damaged or foreign file at the path is renamed aside (one log
// line says where) and an empty store is used. If even that fails, the store lives in memory.
//
// Saves asked for inside a batch land together when the outermost batch ends, in one
// transaction: the engine batches each frame, so what a screen writes in reaction to one event
// reaches the file whole or not at all.
class SettingsStore {
public:
    using Value = std::variant<int, std::string>;

    enum class Access {
        ReadWrite,  // the file is the store
        CopyOnly,   // the file is read once, read-only, and never written: changes stay in memory
        // As ReadWrite, except that when there is no file yet it is made only by CreateFile()
        // or the first save: a start with nothing to read need not wait for the database.
        ReadWriteCreateLater,
    };

    // Opens or creates the store file at path. An empty path gives a memory-only store.
    explicit SettingsStore(std::string path, Access access = Access::ReadWrite);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last save in one transaction. False when the disk refused;
    // the changes then stay pending for the next save. Always false for a store that had to
    // fall back to memory, always true for one opened with an empty path or as a copy. Inside
    // a batch it only asks for the batch's commit, and returns true.
    bool Save();

    // Batches nest; the outermost EndBatch saves if a Save was asked for inside, and returns
    // what that save returned (true when none was asked for).
    void BeginBatch();
    bool EndBatch();

    // Makes the file of a ReadWriteCreateLater store that had none, keeping what was set
    // meanwhile (saved by the next Save); does nothing for any other store.
    void CreateFile();

    // True while saves reach the file: false for a memory-only store, a copy, a store that fell
    // back to memory and one whose last save failed. A store whose file is yet to be made counts
    // as reaching it.
    bool Persists() const;
    // Why the file could not be used; empty when it could (or none was asked for).
    const std::string& Problem() const { return problem_; }

    // Every key with its typed value, sorted by key.
    std::vector<std::pair<std::string, Value>> Entries() const;

    // Every key, sorted, with its value as text.
    std::vector<std::pair<std::string, std::string>> Dump() const;

    const std::string& Path() const { return path_; }

    // Called after every transaction that reached the file, for storage that keeps a copy of
    // it elsewhere (a browser's).
    void SetCommitHook(std::function<void()> hook) { commitHook_ = std::move(hook); }

private:
    enum class OpenResult { kReady, kDamaged, kFailed };

    // why receives the reason when the result is not kReady.
    // Opens the file, setting a damaged one aside; falls back to memory (problem_) if it cannot.
    void OpenOrFallBack();
    OpenResult Open(std::string& why);
    void ReadCopy();
    OpenResult Validate(std::string& why);
    bool CreateSchema(std::string& why);
    bool PrepareStatements(std::string& why);
    OpenResult LoadAll(std::string& why);
    // Moves the file and its companions aside; false (after logging) when that failed.
    bool SetAside(const std::string& why);
    void CloseDb();
    bool WriteChanges();

    std::string path_;
    std::function<void()> commitHook_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* wipe_ = nullptr;
    bool copyOnly_ = false;
    bool createLater_ = false;  // ReadWriteCreateLater found no file: CreateFile has yet to run
    std::string problem_;
    int batchDepth_ = 0;
    bool batchSave_ = false;    // a Save was asked for inside the batch
    bool saveFailing_ = false;  // logs the first failure of a run of failed saves only
    std::map<std::string, Value, std::less<>> values_;
    bool wipePending_ = false;                        // DeleteAll since the last save
    std::map<std::string, bool, std::less<>> dirty_;  // key -> still present
};

}  // namespace kickvale
