#include "history/history_file.h"

#include "files/read_file.h"
#include "history/history_schema.h"
#include "history/sqlite_statement.h"

#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace halvorn {

namespace fs = std::filesystem;

namespace {

enum class Layout { Empty, History, Foreign };

struct Inspection {
    int result = SQLITE_OK;
    Layout layout = Layout::Foreign;
    int64_t version = 0;
};

// A one-value query; false when it fails or returns no row.
bool queryInt(sqlite3* db, const char* sql, int64_t& value, int& result) {
    SqliteStatement query(db, sql);
    result = query.step();
    if (result != SQLITE_ROW)
        return false;
    value = query.columnInt(0);
    result = SQLITE_OK;
    return true;
}

// What the file holds: nothing yet, a turn history (with its version), or something else.
Inspection inspect(sqlite3* db) {
    Inspection found;
    int64_t applicationId = 0;
    int64_t tables = 0;
    if (!queryInt(db, "PRAGMA application_id", applicationId, found.result) ||
        !queryInt(db, "SELECT count(*) FROM sqlite_master", tables, found.result))
        return found;
    if (applicationId == 0 && tables == 0) {
        found.layout = Layout::Empty;
        return found;
    }
    if (applicationId != HistoryApplicationId)
        return found;
    found.layout = Layout::History;
    // A history without its version row is damaged; it reads as version 0.
    int versionResult = SQLITE_OK;
    if (!queryInt(db, "SELECT max(Version) FROM SchemaVersion", found.version, versionResult))
        found.version = 0;
    return found;
}

// Looks at the file inside one read transaction, so a program creating it meanwhile is seen
// either before or after.
Inspection inspectInTransaction(sqlite3* db) {
    Inspection found;
    found.result = ExecuteSql(db, "BEGIN");
    if (found.result != SQLITE_OK)
        return found;
    found = inspect(db);
    ExecuteSql(db, "COMMIT");
    return found;
}

// Makes the tables, unless another program made them since the file was looked at.
int createTables(sqlite3* db) {
    int result = ExecuteSql(db, "BEGIN IMMEDIATE");
    if (result != SQLITE_OK)
        return result;
    Inspection found = inspect(db);
    result = found.result;
    if (result == SQLITE_OK && found.layout == Layout::Empty)
        result = ExecuteSql(db, HistorySchemaScript().c_str());
    if (result == SQLITE_OK)
        result = ExecuteSql(db, "COMMIT");
    if (result != SQLITE_OK)
        ExecuteSql(db, "ROLLBACK");
    return result;
}

std::string failure(const std::string& path, int result, sqlite3* db) {
    switch (result) {
    case SQLITE_NOTADB:
        return path + " is not a turn history: it is not a database file";
    case SQLITE_BUSY:
        return path + " is in use by another program: try again when it has finished";
    default:
        return "Could not open the turn history " + path + ": " + SqliteError(db);
    }
}

// Why the file, looked at, cannot be used for `access`; "" when it can.
std::string refusal(const std::string& path, const Inspection& found, HistoryAccess access) {
    switch (found.layout) {
    case Layout::Foreign:
        return path + " is not a turn history: it is a database of another program";
    case Layout::Empty:
        return access == HistoryAccess::Read ? path + " holds no recorded turns" : "";
    case Layout::History:
        break;
    }
    if (found.version > HistorySchemaVersion)
        return path + " is a turn history of a newer version (" + std::to_string(found.version) +
               ") than this program reads (" + std::to_string(HistorySchemaVersion) + ")";
    if (found.version < 1)
        return path + " is a damaged turn history: its version is missing";
    return "";
}

// Why nothing at `path` can be opened as a history; "" when it can. `exists` is set.
std::string pathRefusal(const std::string& path, HistoryAccess access, bool& exists) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    exists = fs::exists(status);
    if (ec && status.type() != fs::file_type::not_found)
        return "Could not open the turn history " + path + ": " + ec.message();
    if (exists && !fs::is_regular_file(status))
        return "Could not open the turn history " + path + ": " +
               NotRegularFileReason(status.type());
    if (!exists && access == HistoryAccess::Read)
        return "There is no turn history at " + path;
    return "";
}

// A file this attempt created and left empty goes again.
void removeIfCreatedEmpty(const std::string& path, bool existed) {
    std::error_code ec;
    if (!existed && fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0)
        fs::remove(path, ec);
}

} // namespace

std::string HistoryPathFor(const std::string& mapFilePath) {
    fs::path map(mapFilePath);
    std::string name = map.stem().string() + "-history.sqlite";
    return map.has_parent_path() ? (map.parent_path() / name).string() : name;
}

HistoryFile::HistoryFile(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}

HistoryFile::~HistoryFile() {
    sqlite3_close(m_db);
}

Result<std::unique_ptr<HistoryFile>> OpenHistory(const std::string& path, HistoryAccess access) {
    bool existed = false;
    std::string refused = pathRefusal(path, access, existed);
    if (!refused.empty())
        return Failure{refused};
    // Read-write even for reading: a turn cut short by a crash is rolled back on the first read.
    int flags = SQLITE_OPEN_READWRITE | (access == HistoryAccess::Record ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    auto file = std::make_unique<HistoryFile>(db, path);
    Inspection found;
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(db, HistoryBusyMilliseconds);
        found = inspectInTransaction(db);
        result = found.result;
    }
    if (result == SQLITE_OK && access == HistoryAccess::Record && found.layout == Layout::Empty) {
        result = createTables(db);
        if (result == SQLITE_OK)
            found = inspectInTransaction(db);
        result = found.result;
    }
    std::string error =
        result != SQLITE_OK ? failure(path, result, db) : refusal(path, found, access);
    if (error.empty())
        return file;
    file.reset();
    removeIfCreatedEmpty(path, existed);
    return Failure{error};
}

} // namespace halvorn
