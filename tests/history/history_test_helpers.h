#pragma once

#include "common/turn_games.h"

#include <string>

namespace halvorn {

using test::FileBytes;
using test::LoadedTurn;
using test::RecordInto;
using test::ThreeTurns;
using test::WriteBytes;

// A statement run directly on a SQLite file, bypassing the history layer; "" on success.
std::string RunSql(const std::string& path, const std::string& sql);

} // namespace halvorn
