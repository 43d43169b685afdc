/*
 * Wraps SQLite's prepared statements, read transactions and error reports for the history code. A
 * statement is prepared on construction, given its parameters, stepped, and its columns read while
 * step() has returned SQLITE_ROW. Preparation errors are held back until step(), so callers check
 * results in one place. After a failure, TakeFailure must come before any other call on the
 * connection.
 */
#include "history/sqlite_statement.h"

#include "model/encoding.h"

#include <sqlite3.h>

namespace halvorn {

// The view's length is passed, so the SQL need not end in a zero byte; with no tail pointer, only
// its first statement is compiled.
SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : m_db(db) {
    m_prepareResult =
        sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

// Both integer kinds are stored alike, so an Int16 cell comes back from columnCell as Int32.
void SqliteStatement::bindCell(int index, const Cell& cell) {
    switch (cell.kind()) {
    case Cell::Kind::Empty:
        sqlite3_bind_null(m_statement, index);
        return;
    case Cell::Kind::Text:
        bindText(index, Windows1252ToUtf8(cell.textValue()));
        return;
    case Cell::Kind::Int16:
    case Cell::Kind::Int32:
        bindInt(index, static_cast<int64_t>(cell.number()));
        return;
    case Cell::Kind::Double:
        bindDouble(index, cell.number());
        return;
    }
}

void SqliteStatement::bindInt(int index, int64_t value) {
    sqlite3_bind_int64(m_statement, index, value);
}

void SqliteStatement::bindDouble(int index, double value) {
    sqlite3_bind_double(m_statement, index, value);
}

void SqliteStatement::bindText(int index, std::string_view utf8) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; bindCell passes a temporary string
    // that is gone before step() runs.
    sqlite3_bind_text(m_statement, index, utf8.data(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
}

int SqliteStatement::step() {
    // Stepping a null statement would only report misuse and hide the real preparation error.
    if (m_prepareResult != SQLITE_OK)
        return m_prepareResult;
    return sqlite3_step(m_statement);
}

void SqliteStatement::reset() {
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps old bindings; clearing them makes a parameter left unbound next time
    // NULL instead of the previous row's value.
    sqlite3_clear_bindings(m_statement);
}

int SqliteStatement::run() {
    const int result = step();
    // A returned row also ends up here, giving SQLITE_ROW without a reset.
    if (result != SQLITE_DONE)
        return result;
    reset();
    return SQLITE_OK;
}

Cell SqliteStatement::columnCell(int index) const {
    switch (sqlite3_column_type(m_statement, index)) {
    case SQLITE_INTEGER:
        return Cell::int32(static_cast<double>(sqlite3_column_int64(m_statement, index)));
    case SQLITE_FLOAT:
        return Cell::dbl(sqlite3_column_double(m_statement, index));
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return Cell::text(Utf8ToWindows1252(columnText(index)));
    default:
        return Cell();
    }
}

int64_t SqliteStatement::columnInt(int index) const {
    return sqlite3_column_int64(m_statement, index);
}

double SqliteStatement::columnDouble(int index) const {
    return sqlite3_column_double(m_statement, index);
}

std::string SqliteStatement::columnText(int index) const {
    // The text is fetched before its size because fetching may convert the value: integer 12
    // becomes "12", and the size is then 2.
    const unsigned char* text = sqlite3_column_text(m_statement, index);
    int bytes = sqlite3_column_bytes(m_statement, index);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), bytes) : "";
}

bool SqliteStatement::columnIsNull(int index) const {
    return sqlite3_column_type(m_statement, index) == SQLITE_NULL;
}

int ExecuteSql(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

ReadTransaction::ReadTransaction(sqlite3* db) : m_db(db) {
    // Autocommit is off inside an open transaction; the outer owner ends it, so this object counts
    // as begun but never commits.
    if (sqlite3_get_autocommit(db) == 0)
        return;
    m_owned = ExecuteSql(db, "BEGIN") == SQLITE_OK;
    m_began = m_owned;
}

ReadTransaction::~ReadTransaction() {
    if (m_owned)
        ExecuteSql(m_db, "COMMIT");
}

// Example: result 8 (read-only) with connection code 776 gives 776, since 776 & 0xff is 8; with an
// unrelated connection code, 8 stays.
SqliteFailure TakeFailure(sqlite3* db, int result) {
    if (db == nullptr)
        return SqliteFailure{result, "out of memory"};
    // Extended codes are on for a history's connection (HistoryFile), so this is one.
    int extended = sqlite3_errcode(db);
    // The connection's code refines this failure's only when its primary code agrees.
    return SqliteFailure{(extended & 0xff) == (result & 0xff) ? extended : result,
                         sqlite3_errmsg(db)};
}

} // namespace halvorn
