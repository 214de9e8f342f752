// SqliteDb: the few SQLite calls the preference store needs, with the connection and statements
// released on every path and each failure kept as a code and a readable reason. Internal to prefs;
// the rest of the engine never sees SQLite.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/save_problem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace atelier {

struct SqliteError {
    int code = 0;  // SQLite's primary result code (SQLITE_BUSY, SQLITE_NOTADB, ...)
    std::string reason;
    int systemError = 0;  // the errno behind it, when the system refused (0 when none is known)

    bool meansDamagedFile() const;        // the file is not a database or its content is broken
    bool meansBadQuery() const;           // the SQL does not fit the file's tables
    saving::Problem saveProblem() const;  // what it says about the storage, if anything
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept
        : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)) {}

    // Parameters count from 1, as in SQL's ?1.
    void bindText(int index, std::string_view text);
    void bindInt(int index, long long value);
    void bindDouble(int index, double value);
    void bindNull(int index);

    // True while a row is ready; false at the end or on an error, which then fills `error`.
    bool nextRow(SqliteError& error);
    // Runs a statement that returns no rows, then resets it for the next use.
    bool run(SqliteError& error);

    int columnInt(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_;
};

class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb() { close(); }
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    enum class Mode {
        ReadWrite,  // creating the file when missing
        ReadOnly,   // reads the journal too; needs its shared-memory file or a writable folder
        Immutable,  // reads the main file only, for a folder where nothing can be created
    };
    bool open(const std::filesystem::path& file, SqliteError& error, Mode mode = Mode::ReadWrite);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    bool execute(std::string_view sql, SqliteError& error);
    // The first column of the first row, for pragmas that answer with one value.
    std::optional<std::string> queryText(std::string_view sql, SqliteError& error);
    std::optional<SqliteStatement> prepare(std::string_view sql, SqliteError& error);
    bool inTransaction() const;
    void setBusyTimeout(int milliseconds);

private:
    SqliteError lastError() const;

    sqlite3* db_ = nullptr;
};

}  // namespace atelier
