/*
 * Keeps settings in a sorted map in memory and mirrors changes to an SQLite file. Opening checks
 * the file, compiles the write statements and loads the rows into the map; from then on getters
 * and setters touch only the map. Setters also record what changed in dirty_ and wipePending_,
 * which a save replays inside one transaction and clears only after the commit. A null db_ means
 * there is no file to write to: the store is memory-only, a copy, fell back, or has yet to create
 * its file.
 */
#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace kickvale {
namespace {

// Marks the file as ours in the SQLite header, so a foreign database is never mistaken for a
// settings store. Bytes "KVST".
constexpr int kApplicationId = 0x4B565354;
// Stored in the file as user_version. A file with our application id but another number here is
// set aside, not converted.
constexpr int kSchemaVersion = 1;

// These numbers are stored in the kind column and repeated in the table's CHECK, so changing one
// means changing the table text and the layout version too.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// Compared verbatim with the text SQLite keeps in sqlite_schema: do not reformat.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK(kind IN "
    "(0, 1)), int_value INTEGER, text_value TEXT) WITHOUT ROWID";

// SQLite's own side files; they belong to the database and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Extended result codes carry the primary code in their low byte, so the mask lets every variant
// match: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite leaves the handle null when it could not even allocate the connection, which is why null
// is reported as lack of memory.
std::string ErrorText(sqlite3* db) {
    return db != nullptr ? std::string(sqlite3_errmsg(db)) : std::string("out of memory");
}

// Resets the statement when it goes out of scope, so no read transaction stays open.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementScope() {
        sqlite3_reset(statement_);
        // A reset alone keeps the old bindings. Clearing them drops pointers to the caller's
        // strings and makes unbound parameters NULL on the next use.
        sqlite3_clear_bindings(statement_);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* statement_ = nullptr;
};

// Finalizes a one-off statement on every return path. Prepare is meant to be called once per
// object, since a second call would overwrite the pointer without finalizing the first statement.
class OwnedStatement {
public:
    OwnedStatement() = default;
    ~OwnedStatement() { sqlite3_finalize(statement_); }
    OwnedStatement(const OwnedStatement&) = delete;
    OwnedStatement& operator=(const OwnedStatement&) = delete;

    int Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    sqlite3_stmt* Get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// Runs a statement expected to give one integer (a pragma). The code is SQLite's result code.
int ReadOneInt(sqlite3* db, const char* sql, int& out) {
    OwnedStatement statement;
    int code = statement.Prepare(db, sql);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement.Get());
    if (code != SQLITE_ROW) return code == SQLITE_DONE ? SQLITE_CORRUPT : code;
    out = sqlite3_column_int(statement.Get(), 0);
    return SQLITE_OK;
}

// Local time as 15 characters, eight for the day, a dash and six for the time. It uses only
// characters that are valid in file names, and names sort by age.
std::string TimestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A side file left without its database counts as well, because SQLite would pair it with any new
// file made under the same base name.
bool AnyExists(const std::string& base) {
    std::error_code ec;
    if (std::filesystem::exists(base, ec)) return true;
    for (const char* suffix : kCompanions) {
        if (std::filesystem::exists(base + suffix, ec)) return true;
    }
    return false;
}

// path as an SQLite URI that opens the file immutable: read without locks and without
// creating the -wal and -shm files SQLite's readers otherwise leave behind.
std::string ImmutableUri(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        // Everything else is percent-encoded byte by byte: a space, 0x20, becomes %20, and a
        // question mark becomes %3F instead of starting the URI's query. The unsigned char matters
        // for isalnum and for the shift on bytes above 127.
        const bool plain =
            std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// For statements without rows or parameters. The result is taken before the scope resets the
// statement, so it is ready for the next save.
bool StepDone(sqlite3_stmt* statement) {
    StatementScope scope(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
}

// The key is bound by pointer, not copied, so the string must stay alive and unchanged until the
// bindings are cleared.
bool BindKey(sqlite3_stmt* statement, const std::string& key) {
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()),
                             SQLITE_STATIC) == SQLITE_OK;
}

}  // namespace

SettingsStore::SettingsStore(std::string path, Access access)
    : path_(std::move(path)), copyOnly_(access == Access::CopyOnly) {
    // With an empty path db_ stays null and createLater_ false, which is how Save recognises a
    // store that has nothing to write.
    if (path_.empty()) return;
    if (copyOnly_) {
        ReadCopy();
        return;
    }
    // Side files are checked too: a leftover WAL means there may be something to recover or set
    // aside, so such a path is opened at once.
    if (access == Access::ReadWriteCreateLater && !AnyExists(path_)) {
        createLater_ = true;
        return;
    }
    OpenOrFallBack();
}

// Tries at most twice. Only a damaged verdict moves the file away and retries on the now free
// path; a failed verdict, such as a locked or read-only file, leaves the file where it is.
void SettingsStore::OpenOrFallBack() {
    std::string why;
    OpenResult result = Open(why);
    if (result == OpenResult::kDamaged) {
        if (!SetAside(why)) return;
        result = Open(why);
        // A file we just created cannot be damaged; if it is, something else is at the path.
        if (result == OpenResult::kDamaged) result = OpenResult::kFailed;
    }
    if (result == OpenResult::kFailed) {
        CloseDb();
        // Memory starts out empty here, and with db_ null every later Save returns false.
        values_.clear();
        problem_ = why;
        Log::Write("Settings store " + path_ + " could not be opened (" + why +
                   "), keeping settings in memory only");
    }
}

void SettingsStore::ReadCopy() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;  // no career yet: an empty copy
    std::string why;
    // Read-only: nothing at the path is converted, checkpointed or moved. Without a WAL no
    // game has the store open and the file alone is the whole career, read as immutable so
    // no side file appears; with one the career's newest saves are in it, and SQLite reads
    // them through its own index file as any reader would.
    const bool hasWal = std::filesystem::exists(path_ + "-wal", ec);
    int code = hasWal ? sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr)
                      : sqlite3_open_v2(ImmutableUri(path_).c_str(), &db_,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Assumes failure until a branch proves otherwise, so each error path only has to fill in why.
    OpenResult result = OpenResult::kFailed;
    if (code != SQLITE_OK) {
        why = ErrorText(db_);
    } else {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        int applicationId = 0;
        code = ReadOneInt(db_, "PRAGMA application_id", applicationId);
        if (code != SQLITE_OK) {
            why = "not readable: " + ErrorText(db_);
        } else if (applicationId == 0) {
            // Such a file has no settings table to select from, so LoadAll is skipped and the copy
            // stays empty.
            result = OpenResult::kReady;  // a blank file: nothing saved yet
        } else if (applicationId != kApplicationId) {
            why = "not a settings store";
        } else {
            result = LoadAll(why);
        }
    }
    // A copy never keeps its connection: the map already holds what was read, and a null db_ keeps
    // Save away from the file.
    CloseDb();
    if (result != OpenResult::kReady) {
        // LoadAll may have stored some rows before it failed, and half a career must not pass for
        // a whole one.
        values_.clear();
        problem_ = why;
        Log::Write("Settings store " + path_ + " could not be read (" + why +
                   "), starting from an empty copy");
    }
}

// Opens the file late and merges the changes held in memory over it. If the opening falls back to
// memory the changes are still merged, so nothing set so far is lost to readers.
void SettingsStore::CreateFile() {
    if (!createLater_) return;
    // Cleared first, so a file that cannot be made is tried once and not again on every save.
    createLater_ = false;
    // Whatever the file holds (nothing, unless another program made it meanwhile) comes under
    // the changes made so far, as if they had been made after it was read.
    std::map<std::string, Value, std::less<>> set = std::move(values_);
    // A moved-from map is only guaranteed to be valid, not empty, and LoadAll's emplace would not
    // replace a key that was left in it.
    values_.clear();
    OpenOrFallBack();
    // The wipe comes before the single changes, the same order WriteChanges uses. With a=1 and b=2
    // in the file, DeleteAll followed by setting b to 5 ends as b=5 alone.
    if (wipePending_) values_.clear();
    for (const auto& [key, present] : dirty_) {
        if (present) {
            // A key marked true in dirty_ is always in the map, since the setters write both and
            // both deletes take it out of both or mark it false. The lookup therefore needs no
            // check.
            values_.insert_or_assign(key, set.find(key)->second);
        } else {
            values_.erase(key);
        }
    }
}

SettingsStore::~SettingsStore() {
    // Changes not yet saved are dropped here; the owner must call Save first to keep them.
    CloseDb();
}

// Runs in a fixed order: folder, connection, validation, statements, rows. Validation must come
// before the statements because it creates the table in a blank file, and they do not compile
// without it.
SettingsStore::OpenResult SettingsStore::Open(std::string& why) {
    const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    // A bare file name has an empty parent, and there is then no folder to create.
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            why = "cannot create folder " + parent.string() + ": " + ec.message();
            return OpenResult::kFailed;
        }
    }

    std::error_code walEc;
    // Asked before opening, because SQLite may create a WAL of its own once the connection is in
    // use.
    const bool hadWal = std::filesystem::exists(path_ + "-wal", walEc);
    const int code =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        why = ErrorText(db_);
        // A failed open usually still hands back a handle, which has to be closed.
        CloseDb();
        return OpenResult::kFailed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 2000 ms for another connection's lock before a call gives up as busy.
    sqlite3_busy_timeout(db_, 2000);
    // SQLite quietly opens a write-protected file for reading even when asked for read and write,
    // so success above does not prove that saving can work.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite would read it and refuse every save.
        why = "the file is read-only";
        CloseDb();
        return OpenResult::kFailed;
    }

    // Leave a rejected file as found: closing would otherwise fold its WAL into it.
    auto reject = [&](OpenResult verdict) {
        if (hadWal) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Also finalizes whichever statements were compiled before the failure, and frees the path
        // so SetAside can rename the file.
        CloseDb();
        values_.clear();
        return verdict;
    };
    const OpenResult verdict = Validate(why);
    if (verdict != OpenResult::kReady) return reject(verdict);
    if (!PrepareStatements(why)) return reject(OpenResult::kFailed);
    const OpenResult loaded = LoadAll(why);
    return loaded == OpenResult::kReady ? loaded : reject(loaded);
}

// Decides between using, filling and rejecting the file. The difference between the two bad
// verdicts matters: kDamaged gets the file renamed, kFailed does not.
SettingsStore::OpenResult SettingsStore::Validate(std::string& why) {
    // Only codes that speak of the content count as damage. A busy or unreadable disk gives
    // kFailed, so a good file is not moved away over a passing error.
    auto fromCode = [&](int code, const char* what) {
        why = std::string(what) + ": " + ErrorText(db_);
        return IsDamageCode(code) ? OpenResult::kDamaged : OpenResult::kFailed;
    };

    {
        // The block finalizes this statement, still standing on its first row, so its read is over
        // before the journal mode is changed below.
        OwnedStatement check;
        int code = check.Prepare(db_, "PRAGMA quick_check");
        if (code != SQLITE_OK) return fromCode(code, "not readable");
        code = sqlite3_step(check.Get());
        if (code != SQLITE_ROW) return fromCode(code, "not readable");
        const unsigned char* first = sqlite3_column_text(check.Get(), 0);
        // A sound database gives the single row "ok"; otherwise the first row already describes a
        // problem, so one step is enough.
        if (first == nullptr || std::string_view(reinterpret_cast<const char*>(first)) != "ok") {
            why = "integrity check failed";
            return OpenResult::kDamaged;
        }
    }

    int applicationId = 0;
    int userVersion = 0;
    int code = ReadOneInt(db_, "PRAGMA application_id", applicationId);
    if (code != SQLITE_OK) return fromCode(code, "header not readable");
    code = ReadOneInt(db_, "PRAGMA user_version", userVersion);
    if (code != SQLITE_OK) return fromCode(code, "header not readable");

    OwnedStatement schema;
    code = schema.Prepare(db_, "SELECT type, name, sql FROM sqlite_schema");
    if (code != SQLITE_OK) return fromCode(code, "schema not readable");
    int objects = 0;
    bool ourTable = false;
    while ((code = sqlite3_step(schema.Get())) == SQLITE_ROW) {
        ++objects;
        const unsigned char* type = sqlite3_column_text(schema.Get(), 0);
        const unsigned char* name = sqlite3_column_text(schema.Get(), 1);
        const unsigned char* sql = sqlite3_column_text(schema.Get(), 2);
        ourTable =
            ourTable || (type != nullptr && name != nullptr && sql != nullptr &&
                         std::string_view(reinterpret_cast<const char*>(type)) == "table" &&
                         std::string_view(reinterpret_cast<const char*>(name)) == "settings" &&
                         std::string_view(reinterpret_cast<const char*>(sql)) == kCreateTable);
    }
    if (code != SQLITE_DONE) return fromCode(code, "schema not readable");

    // All three must hold. A foreign database with tables but no application id is not blank, and
    // goes on to be rejected by the id check instead of getting our table added.
    const bool blank = objects == 0 && applicationId == 0 && userVersion == 0;
    if (blank) {
        // A new file, or one whose creation was cut short before its first commit.
        return CreateSchema(why) ? OpenResult::kReady : OpenResult::kFailed;
    }
    if (applicationId != kApplicationId) {
        why = "not a settings store";
        return OpenResult::kDamaged;
    }
    if (userVersion != kSchemaVersion) {
        why = "unknown layout version " + std::to_string(userVersion);
        return OpenResult::kDamaged;
    }
    // A good store has exactly one schema row: a WITHOUT ROWID table gets no separate entry for
    // its primary key index. An added index, view or table, or a different CREATE text, therefore
    // fails.
    if (objects != 1 || !ourTable) {
        why = "unexpected tables";
        return OpenResult::kDamaged;
    }

    char* error = nullptr;
    // Both pragmas are cheap no-ops when already in force; synchronous is per connection.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr,
                     &error) != SQLITE_OK) {
        why = error != nullptr ? error : "cannot set journal mode";
        sqlite3_free(error);
        return OpenResult::kFailed;
    }
    return OpenResult::kReady;
}

// The journal mode is set ahead of BEGIN because SQLite cannot switch to or from WAL inside a
// transaction.
bool SettingsStore::CreateSchema(std::string& why) {
    // The identity, the version and the table land in one commit, so a file is either blank
    // or complete.
    const std::string script =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; BEGIN IMMEDIATE; " +
        std::string(kCreateTable) + "; PRAGMA application_id=" + std::to_string(kApplicationId) +
        "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT";
    char* error = nullptr;
    if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        why = error != nullptr ? error : "cannot create the table";
        sqlite3_free(error);
        // Autocommit is off only if the script failed after BEGIN; before that there is no
        // transaction to roll back.
        if (sqlite3_get_autocommit(db_) == 0)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

// Compiles the statements every save reuses. On failure the ones already made stay in their
// members, and the caller's CloseDb finalizes them.
bool SettingsStore::PrepareStatements(std::string& why) {
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT OR REPLACE INTO settings(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, "
         "?4)"},
        {&delete_, "DELETE FROM settings WHERE key = ?1"},
        {&wipe_, "DELETE FROM settings"},
    };
    for (const Entry& entry : entries) {
        // The persistent flag tells SQLite that these statements live long, as they do until
        // CloseDb.
        if (sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement,
                               nullptr) != SQLITE_OK) {
            why = ErrorText(db_);
            return false;
        }
    }
    return true;
}

// Adds rows to values_ without clearing it first, so callers start with an empty map and empty it
// again when the result is not kReady.
SettingsStore::OpenResult SettingsStore::LoadAll(std::string& why) {
    OwnedStatement rows;
    int code = rows.Prepare(db_, "SELECT key, kind, int_value, text_value FROM settings");
    if (code != SQLITE_OK) {
        why = "rows not readable: " + ErrorText(db_);
        return IsDamageCode(code) ? OpenResult::kDamaged : OpenResult::kFailed;
    }
    sqlite3_stmt* s = rows.Get();
    while ((code = sqlite3_step(s)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The length comes from the byte count, not from a terminator, so a key with an embedded
        // zero byte survives. The text is fetched first because fetching it may convert the value
        // and change the count.
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        const int kind = sqlite3_column_int(s, 1);
        if (kind == kKindInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(s, 2);
            // SQLite integers have 64 bits. A stored 2147483648 is one above the largest 32-bit
            // int, so it is skipped and logged instead of being cut to a wrong number.
            if (value >= std::numeric_limits<int>::min() &&
                value <= std::numeric_limits<int>::max()) {
                values_.emplace(std::move(key), static_cast<int>(value));
                continue;
            }
        } else if (kind == kKindText && sqlite3_column_type(s, 3) == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
            values_.emplace(std::move(key),
                            std::string(text != nullptr ? text : "",
                                        static_cast<std::size_t>(sqlite3_column_bytes(s, 3))));
            continue;
        }
        // Only a hand-edited file gets here; the rest of the store is still sound.
        Log::Write("Settings store " + path_ + ": key \"" + key +
                   "\" has no readable value, ignored");
    }
    // The loop also ends on an error, so only SQLITE_DONE shows that all rows were seen.
    if (code != SQLITE_DONE) {
        why = "rows not readable: " + ErrorText(db_);
        return IsDamageCode(code) ? OpenResult::kDamaged : OpenResult::kFailed;
    }
    return OpenResult::kReady;
}

// Expects the connection to be closed already.
bool SettingsStore::SetAside(const std::string& why) {
    const std::string stem = path_ + ".damaged-" + TimestampNow();
    std::string target = stem;
    // If the stem is taken the names go on with stem-2, stem-3 and so on. AnyExists looks at side
    // files too, so the moved database cannot meet an older one's WAL.
    for (int counter = 2; AnyExists(target); ++counter)
        target = stem + "-" + std::to_string(counter);

    std::error_code ec;
    // The main file goes first: if it cannot be moved, nothing has been, and the database still
    // has its side files beside it.
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        Log::Write("Settings store " + path_ + " damaged (" + why +
                   ") and could not be moved aside (" + ec.message() +
                   "), keeping settings in memory only");
        return false;
    }
    // A WAL left behind would sit next to the new file created at this path, and the moved
    // database would lack the commits held in it.
    for (const char* suffix : kCompanions) {
        std::error_code companionEc;
        if (std::filesystem::exists(path_ + suffix, companionEc)) {
            std::filesystem::rename(path_ + suffix, target + suffix, companionEc);
        }
    }
    Log::Write("Settings store " + path_ + " damaged (" + why + "), moved aside to " + target);
    return true;
}

void SettingsStore::CloseDb() {
    for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &wipe_}) {
        // Statements go before the connection, since sqlite3_close_v2 puts off the real close
        // while any remain. Finalizing null does nothing, and the pointers are nulled, so calling
        // this twice is harmless.
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    // The map's transparent comparison takes the string_view directly, without building a
    // std::string for each lookup.
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(fallback);
}

// True for either kind, so it tells a missing key from one whose value equals the fallback or is
// of the other kind.
bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        const int* current = std::get_if<int>(&found->second);
        // An unchanged value is not marked, so a save after it may have nothing to write. An equal
        // number stored as text does not match and is replaced.
        if (current != nullptr && *current == value) return;
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    dirty_.insert_or_assign(std::string(key), true);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        const std::string* current = std::get_if<std::string>(&found->second);
        // Same shortcut as in SetInt: setting the text a key already holds leaves dirty_ as it
        // was.
        if (current != nullptr && *current == value) return;
        found->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    dirty_.insert_or_assign(std::string(key), true);
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
    // Recorded even when the key is not in memory, because a file that is yet to be opened may
    // hold it.
    dirty_.insert_or_assign(std::string(key), false);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    // The wipe covers every earlier change, and entries made after it are written on top. Setting
    // a, then DeleteAll, then setting b saves as a wipe and one row for b.
    dirty_.clear();
    wipePending_ = true;
}

void SettingsStore::BeginBatch() {
    ++batchDepth_;
}

bool SettingsStore::EndBatch() {
    // The order of the tests matters: an unmatched EndBatch stops before the count goes below
    // zero. With two Begins and a Save inside, the first End brings the depth to 1 and returns;
    // the second reaches 0 and saves.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchSave_) return true;
    batchSave_ = false;
    return Save();
}

bool SettingsStore::Persists() const {
    return (db_ != nullptr || createLater_) && !saveFailing_;
}

// Pending changes are cleared only when they are committed or when there is no file to commit them
// to; a failed save leaves them for the next one.
bool SettingsStore::Save() {
    if (batchDepth_ > 0) {
        batchSave_ = true;
        return true;
    }
    CreateFile();
    if (db_ == nullptr) {
        // With no file there is nothing to refuse; a store that lost its file cannot keep them.
        if (!path_.empty() && !copyOnly_) return false;
        dirty_.clear();
        wipePending_ = false;
        return true;
    }
    // A store created late gets its file above even when nothing was set, but without changes
    // there is no transaction and no hook call.
    if (!wipePending_ && dirty_.empty()) return true;

    if (!WriteChanges()) {
        // Copied before the rollback, whose own result would replace the connection's message.
        const std::string error = ErrorText(db_);
        // A failed BEGIN opens no transaction, and SQLite rolls back by itself after some errors,
        // so the rollback runs only when one is still open.
        if (sqlite3_get_autocommit(db_) == 0) StepDone(rollback_);
        if (!saveFailing_) Log::Write("Settings store " + path_ + " save failed: " + error);
        saveFailing_ = true;
        return false;
    }
    saveFailing_ = false;
    dirty_.clear();
    wipePending_ = false;
    // Runs last, with the pending state already cleared, so a Save made from the hook finds
    // nothing to write and does not call it again.
    if (commitHook_) commitHook_();
    return true;
}

// Returns false at the first failing step and leaves the transaction as it stands; Save does the
// rollback.
bool SettingsStore::WriteChanges() {
    if (!StepDone(begin_)) return false;
    if (wipePending_ && !StepDone(wipe_)) return false;
    // Each key appears once with its final state, so a value set ten times since the last save
    // costs one write.
    for (const auto& [key, present] : dirty_) {
        if (!present) {
            StatementScope scope(delete_);
            if (!BindKey(delete_, key) || sqlite3_step(delete_) != SQLITE_DONE) return false;
            continue;
        }
        const Value& value = values_.find(key)->second;
        // Opened for each row, so it clears the previous row's bindings: an int leaves text_value
        // NULL and a text leaves int_value NULL. It also resets the statement on the early
        // returns.
        StatementScope scope(upsert_);
        if (!BindKey(upsert_, key)) return false;
        int bound = SQLITE_OK;
        if (const int* number = std::get_if<int>(&value)) {
            bound = sqlite3_bind_int(upsert_, 2, kKindInt);
            if (bound == SQLITE_OK) bound = sqlite3_bind_int(upsert_, 3, *number);
        } else {
            const std::string& text = std::get<std::string>(value);
            bound = sqlite3_bind_int(upsert_, 2, kKindText);
            if (bound == SQLITE_OK) {
                bound = sqlite3_bind_text(upsert_, 4, text.data(), static_cast<int>(text.size()),
                                          SQLITE_STATIC);
            }
        }
        if (bound != SQLITE_OK || sqlite3_step(upsert_) != SQLITE_DONE) return false;
    }
    return StepDone(commit_);
}

// Returns copies, so later changes to the store do not affect them.
std::vector<std::pair<std::string, SettingsStore::Value>> SettingsStore::Entries() const {
    return {values_.begin(), values_.end()};
}

// The kind is lost here: the int 5 and the text "5" both come out as "5".
std::vector<std::pair<std::string, std::string>> SettingsStore::Dump() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            out.emplace_back(key, std::to_string(*number));
        } else {
            out.emplace_back(key, std::get<std::string>(value));
        }
    }
    return out;
}

}  // namespace kickvale
