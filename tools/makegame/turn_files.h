#pragma once

#include "galaxy.h"
#include "knowledge.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorn {

// The game's own files of one player's turn, as bytes: the turn file <base>.mN with what the
// player knows this turn and its own race, and the history file <base>.hN with the turn of
// every earlier report.
struct PlayerTurnBytes {
    std::string turnFile;
    std::string historyFile;
};

struct TurnFileGame {
    std::uint32_t gameId = 0;
    int year = 2420;
    int players = 0;
};

// The game id the files of a game made from this seed share.
std::uint32_t gameIdFor(std::uint64_t seed);

// The universe file <base>.xy: every planet's position, as the map names them.
std::string universeFileBytes(const Galaxy& galaxy, const TurnFileGame& game);

// The turn of `viewer` (0-based) holding exactly the planets of its report `seen`: its own
// planets in full, those it sees this year (age 0) as the game reports them, older ones in the
// history file with the year of their report.
PlayerTurnBytes playerTurnBytes(const Galaxy& galaxy, const TurnFileGame& game, int viewer,
                                const std::vector<Sighting>& seen);

// The old-style planet dump the game writes for that turn, made from the files themselves by
// the reader's rules, so that the dump and the turn files load to the same tables. Throws when
// the files cannot be read back.
std::string planetDumpOfTurn(const std::string& mapText, const std::string& universeFile,
                             const PlayerTurnBytes& turn);

} // namespace halvorn
