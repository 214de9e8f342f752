/*
 * Keeps preferences in a map and mirrors them to one SQLite table. open() connects, checks the
 * file and fills values_; setters and deletes then touch just the map and record what changed in
 * changedKeys_ or clearStored_, and save() replays those records inside one transaction.
 * Connecting and loading report through an Attempt, whose damaged flag decides in open() between
 * replacing the file and falling back to reading it. The records are dropped after a successful
 * commit or in close(), so a failed save can be repeated in full.
 */
#include "engine/prefs/pref_store.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/prefs/sqlite_db.h"

namespace atelier {

namespace fs = std::filesystem;

// The outcome of one try at connecting or loading; when ok is set, the other fields carry nothing.
struct PrefStore::Attempt {
    bool ok = false;
    bool damaged = false;  // worth moving the file aside and starting again
    std::string reason;
    saving::Problem problem = saving::Problem::None;  // what the failure says about the storage
};

namespace {

// Long enough to ride out a short read by another process (atelier --print-prefs), short enough
// not to stall a frame noticeably when something holds the file for good.
constexpr int kBusyTimeoutMs = 250;

// IF NOT EXISTS leaves a prefs table of another layout as it is, so the mismatch surfaces in
// loadValues(), when it selects columns that are not there.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, "
    "float_value REAL, text_value TEXT)";

// Stored in the kind column; the numbers are part of the file format.
constexpr int kStoredInt = 0;
constexpr int kStoredFloat = 1;
constexpr int kStoredText = 2;

// Null both for a missing key and for a value of another kind, since std::get_if does not convert:
// an int 3 read through getFloat() gives the fallback. The pointer aims into the map and is good
// until that entry changes.
template <class T, class Values>
const T* lookup(const Values& values, std::string_view key) {
    auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

// Binds just the column of the value's kind; the others are NULL because run() clears the bindings
// after each row. An int 7 under "coins" becomes ("coins", 0, 7, NULL, NULL), so a key that held
// text before keeps none of it.
template <class Value>
bool storeValue(SqliteStatement& upsert, const std::string& key, const Value& value, SqliteError& error) {
    upsert.bindText(1, key);
    if (const int* number = std::get_if<int>(&value)) {
        upsert.bindInt(2, kStoredInt);
        upsert.bindInt(3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        upsert.bindInt(2, kStoredFloat);
        // A finite float widens to double without loss, so the cast back in loadValues() restores
        // the same number.
        upsert.bindDouble(4, *real);
    } else {
        upsert.bindInt(2, kStoredText);
        upsert.bindText(5, std::get<std::string>(value));
    }
    return upsert.run(error);
}

// Deleting a key that has no row succeeds too, which covers a key set and deleted between two
// saves.
bool removeKey(SqliteStatement& remove, const std::string& key, SqliteError& error) {
    remove.bindText(1, key);
    return remove.run(error);
}

// Counts up until a name is unused, so that the rename does not land on an earlier damaged file:
// if "prefs.db.corrupt-1" exists, "prefs.db" gets "prefs.db.corrupt-2".
fs::path firstFreeAsidePath(const fs::path& file) {
    std::error_code ignored;
    for (int n = 1;; ++n) {
        fs::path candidate = str(file.string(), ".corrupt-", n);
        if (!fs::exists(candidate, ignored)) return candidate;
    }
}

}  // namespace

PrefStore::PrefStore() : db_(std::make_unique<SqliteDb>()) {}

// Defined here because unique_ptr needs the complete SqliteDb to delete it, and the header only
// declares that class.
PrefStore::~PrefStore() {
    close();
}

// Tries at most twice to open for writing. Only damage leads to a second try, on a fresh file;
// after any other failure the file may be intact, so it stays in place and is read instead.
bool PrefStore::open(const fs::path& file) {
    // Must run while file_ still names the previous store, so that pending changes go there.
    close();
    // Set before anything can fail: later saves need the path to retry after open() has returned
    // false.
    file_ = file;
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    if (error) {
        noteProblem(saving::fromErrno(error.value()));
        log::warn(str("prefs: cannot create the folder of '", file.string(), "': ", error.message(),
                      "; preferences stay in memory until a save succeeds"));
        return false;
    }
    Attempt attempt = tryOpen();
    if (attempt.ok) return open_ = writable_ = true;
    // Lets go of the file before it may be renamed, as a live connection would stay attached to
    // the old one.
    db_->close();
    if (!attempt.damaged) {
        noteProblem(attempt.problem);
        return openReadOnly(attempt.reason);
    }
    if (!moveDamagedFileAside(attempt.reason)) return false;
    attempt = tryOpen();
    if (attempt.ok) return open_ = writable_ = true;
    db_->close();
    noteProblem(attempt.problem);
    log::warn(str("prefs: cannot start a fresh store at '", file.string(), "': ", attempt.reason,
                  "; preferences stay in memory until a save succeeds"));
    return false;
}

PrefStore::Attempt PrefStore::connectForWriting() {
    SqliteError error;
    // Holds error by reference, so it reports whatever the step that just failed wrote there.
    auto failed = [&error](std::string_view step) {
        return Attempt{false, error.meansDamagedFile(), str(step, ": ", error.reason), error.saveProblem()};
    };
    if (!db_->open(file_, error)) return failed("open");
    db_->setBusyTimeout(kBusyTimeoutMs);
    std::optional<std::string> mode = db_->queryText("PRAGMA journal_mode=WAL", error);
    if (!mode) return failed("journal mode");
    if (*mode != "wal") {
        log::warn(str("prefs: '", file_.string(), "' runs in journal mode '", *mode, "' instead of WAL"));
    }
    // With WAL, FULL syncs the log at every commit, whereas NORMAL could lose the latest commits
    // in a power cut.
    if (!db_->execute("PRAGMA synchronous=FULL", error)) return failed("synchronous mode");
    if (!db_->execute(kCreateTable, error)) return failed("creating the table");
    std::optional<std::string> integrity = db_->queryText("PRAGMA integrity_check", error);
    if (!integrity) return failed("integrity check");
    // A failed check is still a successful query that returns a description instead of "ok", so
    // there is no error code to test and damaged is set by hand.
    if (*integrity != "ok") return Attempt{false, true, str("integrity check: ", *integrity)};
    return Attempt{true, false, ""};
}

// Loading is part of the try because a foreign table layout passes connectForWriting() and fails
// only here. reopenForWriting() leaves the load out, since it would replace unsaved values in
// memory.
PrefStore::Attempt PrefStore::tryOpen() {
    Attempt attempt = connectForWriting();
    return attempt.ok ? loadValues() : attempt;
}

// What was saved is shown even when it cannot be written: the journal is read too when SQLite can
// share it, else the main file alone (a folder where SQLite cannot even make its lock files).
bool PrefStore::openReadOnly(const std::string& whyNotWritable) {
    std::error_code ignored;
    if (!fs::exists(file_, ignored)) {
        log::warn(str("prefs: cannot create '", file_.string(), "': ", whyNotWritable,
                      "; preferences stay in memory until a save succeeds"));
        return false;
    }
    // ReadOnly goes first because it sees commits that are still in the write-ahead log; Immutable
    // would show the older state of the main file.
    for (SqliteDb::Mode mode : {SqliteDb::Mode::ReadOnly, SqliteDb::Mode::Immutable}) {
        SqliteError error;
        if (!db_->open(file_, error, mode)) continue;
        db_->setBusyTimeout(kBusyTimeoutMs);
        if (loadValues().ok) {
            log::warn(str("prefs: cannot write '", file_.string(), "' (", whyNotWritable,
                          "); showing what it holds, changes stay in memory until a save succeeds"));
            // writable_ stays false, which sends the next save with changes through
            // reopenForWriting().
            return open_ = true;
        }
        db_->close();
    }
    log::warn(str("prefs: cannot open '", file_.string(), "': ", whyNotWritable,
                  "; preferences stay in memory until a save succeeds"));
    return false;
}

// The values in memory stay: they hold what was read and every change since.
bool PrefStore::reopenForWriting() {
    if (file_.empty()) return false;
    db_->close();
    std::error_code error;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
    // A folder that cannot be created is turned into an Attempt, so both kinds of failure share
    // the handling below. The damaged flag is not acted on here; only open() moves files aside.
    Attempt attempt = error ? Attempt{false, false, error.message(), saving::fromErrno(error.value())}
                            : connectForWriting();
    if (attempt.ok) {
        writable_ = true;
        log::info(str("prefs: '", file_.string(), "' can be written again"));
        return true;
    }
    db_->close();
    noteProblem(attempt.problem);
    if (!warnedUnwritable_) {
        log::warn(str("prefs: cannot save '", file_.string(), "': ", attempt.reason,
                      "; the changes stay pending and the next saves try again"));
        warnedUnwritable_ = true;
    }
    return false;
}

// Also called with None when a failure says nothing about the storage, which replaces an older
// cause.
void PrefStore::noteProblem(saving::Problem problem) {
    problem_ = problem;
    saving::report(problem);
}

// Reads into a separate map that takes over after the last row, so a failure halfway leaves
// values_ as it was. An empty table loads successfully as an empty store.
PrefStore::Attempt PrefStore::loadValues() {
    SqliteError error;
    std::optional<SqliteStatement> rows =
        db_->prepare("SELECT key, kind, int_value, float_value, text_value FROM prefs", error);
    // SQL that does not compile means the table or one of these columns is missing, which counts
    // as damage just like a broken file.
    if (!rows)
        return Attempt{false, error.meansDamagedFile() || error.meansBadQuery(),
                       str("reading: ", error.reason)};
    std::map<std::string, Value, std::less<>> loaded;
    while (rows->nextRow(error)) {
        std::string key = rows->columnText(0);
        switch (rows->columnInt(1)) {
            case kStoredInt:
                loaded.insert_or_assign(key, rows->columnInt(2));
                break;
            case kStoredFloat:
                loaded.insert_or_assign(key, static_cast<float>(rows->columnDouble(3)));
                break;
            case kStoredText:
                loaded.insert_or_assign(key, rows->columnText(4));
                break;
            // The row stays in the file, because a save writes only recorded changes; setting the
            // same key replaces it and deleteAll() removes it.
            default:
                log::warn(str("prefs: '", file_.string(), "': key '", key, "' has an unknown kind; skipped"));
        }
    }
    // nextRow() returns false both at the end and on an error; only the code tells them apart.
    if (error.code != 0) return Attempt{false, error.meansDamagedFile(), str("reading: ", error.reason)};
    values_ = std::move(loaded);
    return Attempt{true, false, ""};
}

// The main file is renamed first, and a failure there ends the method, so the journals are not
// separated from a database that stayed in place.
bool PrefStore::moveDamagedFileAside(const std::string& reason) {
    fs::path aside = firstFreeAsidePath(file_);
    std::error_code error;
    fs::rename(file_, aside, error);
    if (error) {
        log::warn(str("prefs: '", file_.string(), "' is damaged (", reason, ") and cannot be moved aside: ",
                      error.message(), "; preferences stay in memory and are not saved"));
        return false;
    }
    // Journals belong to the damaged file; SQLite must not replay them into the fresh one.
    for (const char* suffix : {"-wal", "-journal"}) {
        // The suffix goes after the new name, so "prefs.db-wal" becomes "prefs.db.corrupt-1-wal"
        // and still pairs with its database.
        fs::path journal = str(file_.string(), suffix);
        if (fs::exists(journal, error)) fs::rename(journal, str(aside.string(), suffix), error);
    }
    // This file is only an index over the write-ahead log, which SQLite can rebuild, so it is
    // deleted instead of kept.
    fs::remove(str(file_.string(), "-shm"), error);
    log::warn(str("prefs: '", file_.string(), "' is damaged (", reason, "); moved it to '", aside.string(),
                  "' and started a fresh store"));
    return true;
}

// With no path set, save() could only warn, so it is skipped. Changes that still cannot be written
// are dropped here, while file_ keeps its value.
void PrefStore::close() {
    if (!file_.empty()) save();
    if (hasUnsavedChanges()) {
        log::warn(str("prefs: unsaved changes to '", file_.string(), "' are lost"));
    }
    db_->close();
    values_.clear();
    changedKeys_.clear();
    clearStored_ = false;
    open_ = writable_ = warnedUnwritable_ = false;
    problem_ = saving::Problem::None;
}

bool PrefStore::isWritable() const {
    return writable_ && db_->isOpen();
}

int PrefStore::getInt(std::string_view key, int fallback) const {
    const int* value = lookup<int>(values_, key);
    return value ? *value : fallback;
}

float PrefStore::getFloat(std::string_view key, float fallback) const {
    const float* value = lookup<float>(values_, key);
    return value ? *value : fallback;
}

std::string PrefStore::getString(std::string_view key, std::string fallback) const {
    const std::string* value = lookup<std::string>(values_, key);
    return value ? *value : fallback;
}

void PrefStore::setInt(std::string_view key, int value) {
    set(key, value);
}
void PrefStore::setFloat(std::string_view key, float value) {
    set(key, value);
}
void PrefStore::setString(std::string_view key, std::string value) {
    set(key, std::move(value));
}

// Records the key even when the value is unchanged. Ten sets of one key between saves leave one
// entry and write only the last value.
void PrefStore::set(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    changedKeys_.emplace(key);
}

bool PrefStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// A key in changedKeys_ without a value in values_ is what tells writeChanges() to delete the row,
// so the key is recorded after the erase.
void PrefStore::deleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    changedKeys_.emplace(key);
}

// Earlier per-key records are covered by the full delete and can go. Keys set afterwards are
// recorded anew and written after it.
void PrefStore::deleteAll() {
    values_.clear();
    changedKeys_.clear();
    clearStored_ = true;
}

bool PrefStore::save() {
    if (!hasUnsavedChanges()) return true;
    if (file_.empty()) {
        log::warn("prefs: cannot save: the store was never opened");
        return false;
    }
    if (!isWritable() && !reopenForWriting()) return false;
    std::string reason;
    saving::Problem problem = saving::Problem::None;
    if (writeChanges(reason, problem)) {
        changedKeys_.clear();
        clearStored_ = false;
        problem_ = saving::Problem::None;
        warnedUnwritable_ = false;
        return true;
    }
    SqliteError ignored;
    // BEGIN may have failed, or SQLite may have rolled back by itself, as it can on a full disk,
    // so ROLLBACK is sent only while a transaction is open.
    if (db_->inTransaction()) db_->execute("ROLLBACK", ignored);
    noteProblem(problem);
    // A full disk or a read-only folder fails every retry alike: said once, until a save succeeds.
    if (!warnedUnwritable_)
        log::warn(str("prefs: cannot save '", file_.string(), "': ", reason, "; the changes stay pending"));
    // A failure without a storage cause leaves this false, so the next one is logged as well.
    warnedUnwritable_ = problem != saving::Problem::None;
    return false;
}

// On failure it returns with the transaction possibly still open and leaves the rollback to
// save(); both statements are finalized by then.
bool PrefStore::writeChanges(std::string& reason, saving::Problem& problem) {
    SqliteError error;
    auto failed = [&](std::string_view step) {
        reason = str(step, ": ", error.reason);
        problem = error.saveProblem();
        return false;
    };
    // IMMEDIATE takes the write lock up front, so a lock held elsewhere fails here and not halfway
    // through the rows.
    if (!db_->execute("BEGIN IMMEDIATE", error)) return failed("begin");
    // Must come before the loop, or it would wipe the values set since deleteAll().
    if (clearStored_ && !db_->execute("DELETE FROM prefs", error)) return failed("deleting all");
    std::optional<SqliteStatement> upsert = db_->prepare(
        "INSERT OR REPLACE INTO prefs(key, kind, int_value, float_value, text_value) VALUES(?1, ?2, ?3, ?4, "
        "?5)",
        error);
    if (!upsert) return failed("preparing");
    std::optional<SqliteStatement> remove = db_->prepare("DELETE FROM prefs WHERE key = ?1", error);
    if (!remove) return failed("preparing");
    for (const std::string& key : changedKeys_) {
        auto value = values_.find(key);
        bool written = value == values_.end() ? removeKey(*remove, key, error)
                                              : storeValue(*upsert, key, value->second, error);
        if (!written) return failed(str("writing '", key, "'"));
    }
    if (!db_->execute("COMMIT", error)) return failed("commit");
    return true;
}

// The order comes from iterating the map. The entries are copies and include changes not yet
// saved.
std::vector<PrefEntry> PrefStore::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        PrefEntry entry;
        entry.key = key;
        if (const int* number = std::get_if<int>(&value)) {
            entry.kind = PrefEntry::Kind::Int;
            entry.intValue = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            entry.kind = PrefEntry::Kind::Float;
            entry.floatValue = *real;
        } else {
            entry.kind = PrefEntry::Kind::Text;
            entry.textValue = std::get<std::string>(value);
        }
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace atelier
