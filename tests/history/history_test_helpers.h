#pragma once

#include "common/turn_games.h"

#include <string>

namespace halvorn {

using test::FileBytes;
using test::LoadedTurn;
using test::RecordInto;
using test::ThreeTurns;
using test::WriteBytes;

// A fresh temporary folder with a path for a file in it.
struct TempFolder : test::TemporaryFolder {
    TempFolder() : test::TemporaryFolder("halvorn-history-test") {}
    std::string file(const std::string& name) const { return (path() / name).string(); }
};

// A statement run directly on a SQLite file, bypassing the history layer; "" on success.
std::string RunSql(const std::string& path, const std::string& sql);

} // namespace halvorn
