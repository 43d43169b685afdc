#pragma once

#include "model/cell.h"

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace halvorn {

// One prepared statement of a history file, finalised when it goes. A statement that did not
// prepare reports its error from step(); every other call on it does nothing.
class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1. Game text (Windows-1252) is stored as UTF-8, so any
    // SQLite tool shows the names; an empty cell is NULL.
    void bindCell(int index, const Cell& cell);
    void bindInt(int index, int64_t value);
    void bindDouble(int index, double value);
    void bindText(int index, std::string_view utf8);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Ready to run again with new parameters.
    void reset();
    // Runs a statement that returns no rows: SQLITE_OK, and it is ready for new parameters, or
    // the error code, left for the connection to tell.
    int run();

    // Columns are numbered from 0. A stored value back as the cell it was: NULL empty, an
    // integer a 32-bit number, a real a double, a text the game text it came from.
    Cell columnCell(int index) const;
    int64_t columnInt(int index) const;
    double columnDouble(int index) const;
    std::string columnText(int index) const;
    bool columnIsNull(int index) const;

  private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
    int m_prepareResult;
};

// Runs statements that return no rows; the SQLite result code.
int ExecuteSql(sqlite3* db, const char* sql);

// A read transaction over its lifetime, unless one is open already: reads within one another
// then all see the file at one moment.
class ReadTransaction {
  public:
    explicit ReadTransaction(sqlite3* db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    // False when the transaction could not begin; the connection then holds the reason.
    bool began() const { return m_began; }

  private:
    sqlite3* m_db;
    bool m_owned = false;
    bool m_began = true;
};

// A failed SQLite call as it stood when it failed: a later COMMIT or ROLLBACK resets what the
// connection says about it, so it is taken at once.
struct SqliteFailure {
    int code = 0;      // the extended result code
    std::string words; // SQLite's own words
};

// The failure of the call on `db` that just gave `result`.
SqliteFailure TakeFailure(sqlite3* db, int result);

} // namespace halvorn
