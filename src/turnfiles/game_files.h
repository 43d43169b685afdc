#pragma once

#include "model/outcome.h"
#include "turnfiles/file_blocks.h"
#include "turnfiles/game_data.h"

#include <string>
#include <string_view>

namespace halvorn {

// Readers of one whole game file each, given its bytes and the name to use in messages. A
// file of another kind, cut short, or with a block that does not end where its size says is
// refused with a reason naming the file (and the block).

// The blocks of a file of the kind expected; the host's file and a file of another kind are
// refused.
Result<GameFileBlocks> ReadGameFileBlocksOfKind(std::string_view bytes, const std::string& fileName,
                                                GameFileKind expected);

Result<GameUniverse> ReadUniverseFile(std::string_view bytes, const std::string& fileName);
// A player's turn file: the designs are given their owners by the players' design counts
// (a history file's designs keep owner -1).
Result<GameTurn> ReadTurnFile(std::string_view bytes, const std::string& fileName);
Result<GameTurn> ReadHistoryFile(std::string_view bytes, const std::string& fileName);
Result<GameOrders> ReadOrderFile(std::string_view bytes, const std::string& fileName);

// The player block of player `index` (0-based), nullptr when the file holds none.
const GamePlayer* FindPlayer(const GameTurn& turn, int index);

// Whether the path's extension is the host file's ".hst", in any letter case.
bool IsHostFileName(const std::string& path);
// The reason the host's file is never read, for a file named so or of that kind.
std::string HostFileRefusal(const std::string& fileName);

} // namespace halvorn
