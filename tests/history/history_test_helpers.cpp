/*
 * Runs SQL on an existing database file through its own connection, copying SQLite's error text
 * before the close ends its life.
 */
#include "history_test_helpers.h"

#include <sqlite3.h>

namespace halvorn {

std::string RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        error = sqlite3_errmsg(db);
    sqlite3_close(db);
    return error;
}

} // namespace halvorn
