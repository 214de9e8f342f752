/*
 * Wraps SQLite's C calls so that destructors release the handles and failures come back as
 * SqliteError values. SqliteDb owns the connection, and prepare() hands out statements that own
 * their compiled SQL; execute() and queryText() are built on prepare() and nextRow(). Errors are
 * copied from the connection soon after the failing call, since later calls can replace them. A
 * statement keeps a plain pointer to its connection, so it must be destroyed before the connection
 * closes.
 */
#include "engine/prefs/sqlite_db.h"

#include <sqlite3.h>

#include <cstdio>

namespace atelier {

bool SqliteError::meansDamagedFile() const {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}
bool SqliteError::meansBadQuery() const {
    return code == SQLITE_ERROR;
}

// The order decides: a full database wins, then the system's errno, then SQLite's own codes. None
// remains for failures that point to no storage cause.
saving::Problem SqliteError::saveProblem() const {
    if (code == SQLITE_FULL) return saving::Problem::Full;
    if (saving::Problem system = saving::fromErrno(systemError); system != saving::Problem::None)
        return system;
    if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM)
        return saving::Problem::NotWritable;
    return saving::Problem::None;
}

namespace {

// The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 & 0xFF
// gives 10, SQLITE_IOERR. The connection is null when SQLite had no memory for it; the text then
// comes from the code alone.
SqliteError errorOf(sqlite3* db, int code) {
    return {code & 0xFF, db ? sqlite3_errmsg(db) : sqlite3_errstr(code), db ? sqlite3_system_errno(db) : 0};
}

// "file:" + the path with the characters that URIs reserve escaped, + the query.
std::string fileUri(const std::filesystem::path& file, const char* query) {
    // For example, "/a#b" with "?immutable=1" becomes "file:/a%23b?immutable=1"; unescaped, the
    // "#" would end the path.
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + query;
}

}  // namespace

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::bindInt(int index, long long value) {
    sqlite3_bind_int64(statement_, index, value);
}
void SqliteStatement::bindDouble(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}
void SqliteStatement::bindNull(int index) {
    sqlite3_bind_null(statement_, index);
}

// At the normal end error is left untouched, so callers pass one whose code is 0 and test it
// afterwards.
bool SqliteStatement::nextRow(SqliteError& error) {
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) error = errorOf(db_, code);
    return false;
}

bool SqliteStatement::run(SqliteError& error) {
    int code = sqlite3_step(statement_);
    // Done after failures too: SQLite refuses to bind to a statement that has not been reset, and
    // leftover values would slip into the next row.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    if (code == SQLITE_DONE || code == SQLITE_ROW) return true;
    error = errorOf(db_, code);
    return false;
}

int SqliteStatement::columnInt(int column) const {
    return sqlite3_column_int(statement_, column);
}
double SqliteStatement::columnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqliteStatement::columnText(int column) const {
    // Asked for before the byte count, so that the count is that of the UTF-8 text. NULL reads as
    // an empty string.
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

bool SqliteDb::open(const std::filesystem::path& file, SqliteError& error, Mode mode) {
    close();
    int code = SQLITE_OK;
    switch (mode) {
        case Mode::ReadWrite:
            code = sqlite3_open_v2(file.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
            break;
        case Mode::ReadOnly:
            code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
            break;
        case Mode::Immutable:
            // The immutable option is only understood in a URI, hence SQLITE_OPEN_URI and the
            // escaped path.
            code = sqlite3_open_v2(fileUri(file, "?immutable=1").c_str(), &db_,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
            break;
    }
    if (code == SQLITE_OK) return true;
    // SQLite hands back a connection even when opening fails; it only carries the reason.
    error = errorOf(db_, code);
    close();
    return false;
}

void SqliteDb::close() {
    // Every statement is finalized by its owner before this point, so the plain close succeeds.
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteDb::execute(std::string_view sql, SqliteError& error) {
    std::optional<SqliteStatement> statement = prepare(sql, error);
    if (!statement) return false;
    SqliteError stepError;
    while (statement->nextRow(stepError))
        continue;
    if (stepError.code == 0) return true;
    error = stepError;
    return false;
}

std::optional<std::string> SqliteDb::queryText(std::string_view sql, SqliteError& error) {
    std::optional<SqliteStatement> statement = prepare(sql, error);
    if (!statement) return std::nullopt;
    SqliteError stepError;
    if (statement->nextRow(stepError)) return statement->columnText(0);
    // A query without a row has no SQLite error, so one is made up to keep a failure's code
    // nonzero.
    error = stepError.code ? stepError : SqliteError{SQLITE_ERROR, "the query returned no row"};
    return std::nullopt;
}

// Compiles only the first statement in sql. The length is passed along, so the view needs no
// terminating zero.
std::optional<SqliteStatement> SqliteDb::prepare(std::string_view sql, SqliteError& error) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK) {
        error = lastError();
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    return SqliteStatement(db_, statement);
}

// SQLite switches autocommit off between BEGIN and the commit or rollback, including a rollback it
// does itself.
bool SqliteDb::inTransaction() const {
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

void SqliteDb::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

SqliteError SqliteDb::lastError() const {
    return errorOf(db_, sqlite3_errcode(db_));
}

}  // namespace atelier
