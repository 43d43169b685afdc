#pragma once

#include "model/outcome.h"
#include "turnfiles/game_data.h"

#include <optional>
#include <string>
#include <vector>

namespace halvorn {

// The names the files go by in messages.
struct TurnFileNames {
    std::string universe = "Game.xy";
    std::string turn = "Game.m1";
    std::string history = "Game.h1";
    std::string orders = "Game.x1";
};

// One player's turn as the game's own client shows it: the universe, the turn file, the
// history file (when there is one) and this turn's orders applied to the fleets.
struct PlayerTurn {
    TurnFileNames names;
    GameUniverse universe;
    GameTurn turn;
    std::optional<GameTurn> history;
    // Only orders of the turn itself; those of an earlier turn are left out.
    std::optional<GameOrders> orders;
    // What the user should hear of the reading: each file that changed while it was read.
    std::vector<std::string> notes;
};

// Puts the files of one player's turn together: they must be of one game, the history and the
// orders of the same player and of no later turn; planet and fleet numbers must lie in the
// universe. The orders' waypoint changes are applied to the turn's fleets.
Result<PlayerTurn> CombineTurnFiles(TurnFileNames names, GameUniverse universe, GameTurn turn,
                                    std::optional<GameTurn> history,
                                    std::optional<GameOrders> orders);

// Reads the turn file at `turnPath` with the universe file (base name + ".xy") beside it, and
// the player's history file (".hN") and order file (".xN") when they are there; names are
// matched without regard to letter case. Each file is read whole, for reading only; one that
// changed while it was read is read again, once, and noted in `notes`. The host's file is
// refused unread.
Result<PlayerTurn> ReadPlayerTurn(const std::string& turnPath);

} // namespace halvorn
