#pragma once

#include "model/outcome.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace halvorn {

// The layout of the history files this program writes; a file of a higher version comes from
// a newer program and is neither read nor written. Version 2 added the fleets; a history of
// version 1 is read as it is and gets the fleet tables when a turn is next recorded.
constexpr int HistorySchemaVersion = 2;
// Marks a SQLite file as a turn history ("Hlvn"), so another program's database is told apart.
constexpr int32_t HistoryApplicationId = 0x486c766e;
// How long a reader or writer waits for another program's write to finish.
constexpr int HistoryBusyMilliseconds = 10000;

// How an open history waits for another program's write to finish before it gives up.
struct HistoryWait {
    int milliseconds = HistoryBusyMilliseconds;
    // Called every few milliseconds while waiting (a window keeps itself drawn); may be empty.
    std::function<void()> whileWaiting;
};

// The turn history file proposed for a map file: "<base name>-history.sqlite" beside it
// ("/games/Game.map" -> "/games/Game-history.sqlite").
std::string HistoryPathFor(const std::string& mapFilePath);

// An open turn history (one SQLite database per game).
class HistoryFile {
  public:
    HistoryFile(sqlite3* db, std::string path, HistoryWait wait = {});
    ~HistoryFile();
    HistoryFile(const HistoryFile&) = delete;
    HistoryFile& operator=(const HistoryFile&) = delete;

    const std::string& path() const { return m_path; }
    sqlite3* db() const { return m_db; }
    // How later calls wait for another program's write.
    void setWait(HistoryWait wait) { m_wait = std::move(wait); }

  private:
    sqlite3* m_db;
    std::string m_path;
    HistoryWait m_wait;
};

enum class HistoryAccess {
    // The file must exist; nothing is created. A turn cut short by a crash is rolled back.
    Read,
    // A missing file is created with the history's tables.
    Record,
};

// Opens the turn history at `path`. Refused, with the file left as it was and the reason naming
// it: a path that is not a regular file (a link to nothing among them: recording would create
// its target), a file that is not a SQLite database, another program's database, and a history
// of a newer version. An empty database counts as an empty history. A file this call created
// is removed again when it fails.
Result<std::unique_ptr<HistoryFile>> OpenHistory(const std::string& path, HistoryAccess access,
                                                 HistoryWait wait = {});

} // namespace halvorn
