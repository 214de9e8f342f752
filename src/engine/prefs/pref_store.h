// PrefStore: the game's key/value store (coins, release level, chosen language, ...): int, float
// and text values under text keys, kept in an SQLite file in the persistent data folder.
// Reads and writes work on memory; save() commits every change since the last save in one
// transaction, so a crash loses at most the unsaved changes and never leaves half of a save.
// A damaged file is moved aside and replaced by a fresh store: the game always starts.
// A store that cannot be written (a read-only folder, a full disk) still shows what was saved: it
// is read read-only, changes stay in memory, and every save tries to write them again.
// Main thread only.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/save_problem.h"

namespace atelier {

struct PrefEntry {
    enum class Kind { Int, Float, Text };
    std::string key;
    Kind kind = Kind::Int;
    int intValue = 0;       // set when kind is Int
    float floatValue = 0;   // set when kind is Float
    std::string textValue;  // set when kind is Text
};

class SqliteDb;

class PrefStore {
public:
    PrefStore();
    ~PrefStore();  // closes, which saves
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Opens (creating the file and its folder) and loads every value. A file that is not a
    // database, fails SQLite's integrity check or has a foreign table layout is logged and moved to
    // "<file>.corrupt-<n>" (the first n that is free), and a fresh store takes its place. When the
    // file cannot be opened for writing (a read-only folder, a full disk, a lock held elsewhere),
    // it is read read-only without being touched, and the store is open but not writable. False
    // when no saved value could be read (also when there is no file and none can be made); the
    // store then works in memory. saveProblem() tells why writing failed.
    bool open(const std::filesystem::path& file);
    // Saves the pending changes, then closes; the store is empty and unopened afterwards.
    void close();
    bool isOpen() const { return open_; }
    bool isWritable() const;
    // Why the last open for writing or the last save failed, None once a save succeeded.
    saving::Problem saveProblem() const { return problem_; }
    const std::filesystem::path& file() const { return file_; }

    // A missing key, or one that holds another kind, reads as the fallback.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string fallback = "") const;

    // A set replaces both the value and its kind.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Commits the sets and deletes since the last save in one transaction. On failure the
    // transaction is rolled back, the reason logged, and the changes stay pending for the next save.
    // A store that is not writable first tries to open the file for writing again.
    bool save();
    bool hasUnsavedChanges() const { return clearStored_ || !changedKeys_.empty(); }

    std::vector<PrefEntry> entries() const;  // sorted by key

private:
    using Value = std::variant<int, float, std::string>;
    struct Attempt;

    Attempt tryOpen();
    Attempt connectForWriting();
    bool openReadOnly(const std::string& whyNotWritable);
    bool reopenForWriting();
    bool moveDamagedFileAside(const std::string& reason);
    Attempt loadValues();
    bool writeChanges(std::string& reason, saving::Problem& problem);
    void noteProblem(saving::Problem problem);
    void set(std::string_view key, Value value);

    std::filesystem::path file_;
    std::unique_ptr<SqliteDb> db_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> changedKeys_;  // set or deleted since the last save
    bool clearStored_ = false;                        // deleteAll() since the last save
    bool open_ = false;                               // the saved values were read (writable or not)
    bool writable_ = false;                           // the connection can write
    saving::Problem problem_ = saving::Problem::None;
    bool warnedUnwritable_ = false;  // the retries of an unwritable store log once
};

}  // namespace atelier
