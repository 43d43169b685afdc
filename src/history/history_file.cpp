#include "history/history_file.h"

#include "files/read_file.h"
#include "history/history_errors.h"
#include "history/history_schema.h"
#include "history/sqlite_statement.h"

#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <system_error>

namespace halvorn {

namespace fs = std::filesystem;

namespace {

enum class Layout { Empty, History, Foreign };

struct Inspection {
    std::optional<SqliteFailure> failure;
    Layout layout = Layout::Foreign;
    int64_t version = 0;
};

// A one-value query; false, with `failure` set, when it fails or returns no row.
bool queryInt(sqlite3* db, const char* sql, int64_t& value, std::optional<SqliteFailure>& failure) {
    SqliteStatement query(db, sql);
    int result = query.step();
    if (result != SQLITE_ROW) {
        failure = TakeFailure(db, result);
        return false;
    }
    value = query.columnInt(0);
    return true;
}

// What the file holds: nothing yet, a turn history (with its version), or something else.
Inspection inspect(sqlite3* db) {
    Inspection found;
    int64_t applicationId = 0;
    int64_t tables = 0;
    if (!queryInt(db, "PRAGMA application_id", applicationId, found.failure) ||
        !queryInt(db, "SELECT count(*) FROM sqlite_master", tables, found.failure))
        return found;
    if (applicationId == 0 && tables == 0) {
        found.layout = Layout::Empty;
        return found;
    }
    if (applicationId != HistoryApplicationId)
        return found;
    found.layout = Layout::History;
    // A history without its version row is damaged; it reads as version 0.
    std::optional<SqliteFailure> versionFailure;
    if (!queryInt(db, "SELECT max(Version) FROM SchemaVersion", found.version, versionFailure))
        found.version = 0;
    return found;
}

// Runs `sql`; the failure, taken before anything else runs, when it fails.
std::optional<SqliteFailure> execute(sqlite3* db, const char* sql) {
    int result = ExecuteSql(db, sql);
    if (result == SQLITE_OK)
        return std::nullopt;
    return TakeFailure(db, result);
}

// Looks at the file inside one read transaction, so a program creating it meanwhile is seen
// either before or after.
Inspection inspectInTransaction(sqlite3* db) {
    Inspection found;
    found.failure = execute(db, "BEGIN");
    if (found.failure)
        return found;
    found = inspect(db);
    ExecuteSql(db, "COMMIT");
    return found;
}

// Makes the tables, unless another program made them since the file was looked at.
std::optional<SqliteFailure> createTables(sqlite3* db) {
    std::optional<SqliteFailure> failure = execute(db, "BEGIN IMMEDIATE");
    if (failure)
        return failure;
    Inspection found = inspect(db);
    failure = found.failure;
    if (!failure && found.layout == Layout::Empty)
        failure = execute(db, HistorySchemaScript().c_str());
    if (!failure)
        failure = execute(db, "COMMIT");
    if (failure)
        ExecuteSql(db, "ROLLBACK");
    return failure;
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
    const std::string opening = "Could not open the turn history " + path + ": ";
    std::error_code ec;
    fs::file_status entry = fs::symlink_status(path, ec);
    exists = fs::exists(entry);
    if (ec && entry.type() != fs::file_type::not_found)
        return opening + ec.message();
    fs::file_status status = entry;
    if (fs::is_symlink(entry)) {
        status = fs::status(path, ec);
        // SQLite would create the file the link points to, somewhere the user never chose.
        if (!fs::exists(status))
            return opening + "it is a link to a file that does not exist";
    }
    if (exists && !fs::is_regular_file(status))
        return opening + NotRegularFileReason(status.type());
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

// SQLite's busy handler: waits in short steps, calling the waiter's hook, until its time is up.
int waitForOtherProgram(void* context, int attempt) {
    constexpr int StepMilliseconds = 20;
    const auto* wait = static_cast<const HistoryWait*>(context);
    if (static_cast<int64_t>(attempt) * StepMilliseconds >= wait->milliseconds)
        return 0;
    if (wait->whileWaiting)
        wait->whileWaiting();
    sqlite3_sleep(StepMilliseconds);
    return 1;
}

} // namespace

std::string HistoryPathFor(const std::string& mapFilePath) {
    fs::path map(mapFilePath);
    std::string name = map.stem().string() + "-history.sqlite";
    return map.has_parent_path() ? (map.parent_path() / name).string() : name;
}

HistoryFile::HistoryFile(sqlite3* db, std::string path, HistoryWait wait)
    : m_db(db), m_path(std::move(path)), m_wait(std::move(wait)) {
    if (m_db == nullptr)
        return;
    // SQLITE_READONLY_ROLLBACK and its kind tell the causes apart.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_handler(m_db, waitForOtherProgram, &m_wait);
}

HistoryFile::~HistoryFile() {
    sqlite3_close(m_db);
}

Result<std::unique_ptr<HistoryFile>> OpenHistory(const std::string& path, HistoryAccess access,
                                                 HistoryWait wait) {
    bool existed = false;
    std::string refused = pathRefusal(path, access, existed);
    if (!refused.empty())
        return Failure{refused};
    // Read-write even for reading: a turn cut short by a crash is rolled back on the first read.
    int flags = SQLITE_OPEN_READWRITE | (access == HistoryAccess::Record ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    int opened = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    std::optional<SqliteFailure> failure;
    if (opened != SQLITE_OK)
        failure = TakeFailure(db, opened);
    auto file = std::make_unique<HistoryFile>(db, path, std::move(wait));
    Inspection found;
    if (!failure) {
        found = inspectInTransaction(db);
        failure = found.failure;
    }
    if (!failure && access == HistoryAccess::Record && found.layout == Layout::Empty) {
        failure = createTables(db);
        if (!failure) {
            found = inspectInTransaction(db);
            failure = found.failure;
        }
    }
    std::string error = failure ? HistoryFailureText(path, HistoryTask::Open, *failure)
                                : refusal(path, found, access);
    if (error.empty())
        return file;
    file.reset();
    removeIfCreatedEmpty(path, existed);
    return Failure{error};
}

} // namespace halvorn
