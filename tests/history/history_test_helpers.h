#pragma once

#include "common/turn_games.h"

#include <functional>
#include <string>

namespace halvorn {

using test::FileBytes;
using test::LoadedTurn;
using test::RecordInto;
using test::ThreeTurns;
using test::WriteBytes;

// A statement run directly on a SQLite file, bypassing the history layer; "" on success.
std::string RunSql(const std::string& path, const std::string& sql);

#ifndef _WIN32
// Where a check runs: a child process, so that what it changes of its own process (a user, a
// mount) goes with it.
struct ChildSetting {
    // Runs as a user other than root when the test runs as root: root ignores file modes, so
    // a read-only file or folder is only read-only to someone else.
    bool unprivileged = false;
    // Mounts a small disk of its own at this folder ("" for none), private to the child.
    std::string diskFolder;
    std::string diskOptions; // tmpfs options: "size=8k" for a full disk, "nr_inodes=2"
};

// What `check` gave in the child; starts with ChildSkipped when the setting could not be made
// (no right to mount, for one).
std::string InChild(const ChildSetting& setting, const std::function<std::string()>& check);
inline const std::string ChildSkipped = "skipped: ";

// Leaves a history whose recording of `turn` as `year` was killed before it committed: the file
// and its journal as a killed program leaves them. "" on success.
std::string KillDuringRecording(const std::string& path, const LoadedTurn& turn, int year);
#endif

} // namespace halvorn
