#pragma once

#include "history/history_file.h"
#include "history/sqlite_statement.h"
#include "model/outcome.h"

#include <string>

namespace halvorn {

// What was being done with a history file when SQLite failed; it opens the message.
enum class HistoryTask {
    Open,   // "Could not open the turn history <path>: ..."
    Record, // "Could not record the turn in <path>: ..."
    Read,   // "Could not read the turn history <path>: ..."
};

// The failure in the program's words, naming the file: a full disk, a read-only file, a
// missing or unwritable folder, a turn cut short that cannot be repaired, another program's
// lock; SQLite's own words for the rest.
std::string HistoryFailureText(const std::string& path, HistoryTask task,
                               const SqliteFailure& failure);

// The failure of the read that just failed on `file`.
Failure HistoryReadFailure(const HistoryFile& file);

} // namespace halvorn
