/*
 * Brings a player's turn file together with the universe, history and order files beside it as one
 * PlayerTurn. ReadPlayerTurn finds and reads the files; CombineTurnFiles checks that they belong
 * together, that their planet numbers lie within the universe, and then applies the orders to the
 * turn's fleets. The first check that fails ends the work with a reason naming the file. The turn
 * file is read first because its header tells which player's history and orders to look for. The
 * history and the orders may be missing, the universe may not.
 */
#include "turnfiles/player_turn.h"

#include "files/file_names.h"
#include "files/read_file.h"
#include "turnfiles/game_files.h"

#include <filesystem>

namespace halvorn {

namespace {

// Owners are 0-based, so 15 is the highest. The message in planetsInRange spells out the number 16
// and must change along with this.
constexpr int MaxPlayers = 16;

Status sameGame(const GameFileHeader& header, const std::string& name, const GameUniverse& universe,
                const std::string& universeName) {
    if (header.gameId != universe.gameId)
        return Failure{name + " is of another game than " + universeName};
    return {};
}

// The history and order files may be of the turn before (the player's program has not yet
// opened the new turn), never of a later one.
Status samePlayerTurn(const GameFileHeader& header, const std::string& name,
                      const GameFileHeader& turn, const std::string& turnName) {
    // The player is compared before the turn, so another player's file is named as such whatever
    // its year. Equal and earlier turns pass; turn 37 is shown as year 2437.
    if (header.player != turn.player)
        return Failure{name + " is another player's file than " + turnName};
    if (header.turn > turn.turn)
        return Failure{name + " is of a later year (" + std::to_string(2400 + header.turn) +
                       ") than " + turnName + " (" + std::to_string(2400 + turn.turn) + ")"};
    return {};
}

// Ids are 0-based but shown from 1: among 32 planets id 31 passes, while id 32 is refused as
// planet number 33.
Status planetInRange(int id, const PlayerTurn& game, const std::string& fileName) {
    int count = static_cast<int>(game.universe.planets.size());
    if (id < 0 || id >= count)
        return Failure{fileName + ": planet number " + std::to_string(id + 1) + " is beyond the " +
                       std::to_string(count) + " planets of " + game.names.universe};
    return {};
}

Status planetsInRange(const GameTurn& turn, const PlayerTurn& game, const std::string& fileName) {
    for (const GamePlanet& planet : turn.planets) {
        if (Status inRange = planetInRange(planet.id, game, fileName); !inRange)
            return inRange;
        // Only the upper end is tested, as a negative owner stands for no owner.
        if (planet.owner >= MaxPlayers)
            return Failure{fileName + ": planet " + std::to_string(planet.id + 1) +
                           " names an owner beyond the game's 16 players"};
    }
    // A homeworld is looked at only in a player block with full data, and a negative one is let
    // through.
    for (const GamePlayer& player : turn.players)
        if (player.fullData && player.homeworld >= 0)
            if (Status inRange = planetInRange(player.homeworld, game, fileName); !inRange)
                return inRange;
    return {};
}

// Called twice by CombineTurnFiles: on the fleets as read, and again once the orders have brought
// in new waypoints.
Status fleetsInRange(const GameTurn& turn, const PlayerTurn& game, const std::string& fileName) {
    for (const GameFleet& fleet : turn.fleets) {
        // Only -1 is let off as no planet; other negative numbers are refused by planetInRange.
        if (fleet.planet != -1)
            if (Status inRange = planetInRange(fleet.planet, game, fileName); !inRange)
                return inRange;
        // The target of any other kind is not a planet number, so it must not be measured against
        // the planet count.
        for (const Waypoint& waypoint : fleet.waypoints)
            if (waypoint.targetKind == Waypoint::PlanetTarget)
                if (Status inRange = planetInRange(waypoint.target, game, fileName); !inRange)
                    return inRange;
    }
    return {};
}

// The id alone is not enough: the fleet must also be full and belong to the turn's player. The
// pointer stays good while applyOrders works, since that changes waypoints and never the list of
// fleets.
GameFleet* findOwnFleet(GameTurn& turn, int id) {
    for (GameFleet& fleet : turn.fleets)
        if (fleet.full && fleet.owner == turn.header.player && fleet.id == id)
            return &fleet;
    return nullptr;
}

// The orders as the game's client applies them: each changes one waypoint of one of the
// player's own fleets; the first waypoint, where the fleet is, stays.
Status applyOrders(const GameOrders& orders, PlayerTurn& game) {
    // Each order meets the list as the one before left it: after a delete of waypoint 1, the old
    // waypoint 2 is number 1 for the next order.
    for (const WaypointOrder& order : orders.waypointOrders) {
        GameFleet* fleet = findOwnFleet(game.turn, order.fleet);
        auto index = static_cast<std::size_t>(order.index);
        const std::size_t count = fleet ? fleet->waypoints.size() : 0;
        // With waypoints 0 to 2, an add may name 1 to 3, where 3 appends, but a change or delete
        // only 1 or 2. Testing for at least 1 before `index` is used also keeps out negative
        // numbers, which the cast above turns into huge ones.
        bool fits = fleet && order.index >= 1 &&
                    (order.kind == WaypointOrder::Kind::Add ? index <= count : index < count);
        if (!fits)
            return Failure{game.names.orders + ": an order for waypoint " +
                           std::to_string(order.index) + " of fleet " +
                           std::to_string(order.fleet + 1) + ", which " + game.names.turn +
                           " does not hold"};
        // Taken anew for each order, because an insert or erase invalidates earlier iterators.
        auto at = fleet->waypoints.begin() + static_cast<std::ptrdiff_t>(index);
        if (order.kind == WaypointOrder::Kind::Add)
            fleet->waypoints.insert(at, order.waypoint);
        else if (order.kind == WaypointOrder::Kind::Change)
            *at = order.waypoint;
        else
            fleet->waypoints.erase(at);
    }
    return {};
}

// Reads one game file whole; a file that changed while it was read is read again, and a note
// says so.
template <class T>
Result<T> readFile(const std::string& path, const std::string& name,
                   Result<T> (*reader)(std::string_view, const std::string&),
                   std::vector<std::string>& notes) {
    Result<SteadyRead> read = ReadWholeFileSteady(path);
    if (!read)
        return Failure{"Could not read " + name + ": " + read.reason()};
    if (read->readAgain)
        notes.push_back(name + " changed while it was read (the game may have been writing it) "
                               "and was read again");
    // The bytes belong to `read`, which ends with this function.
    return reader(read->bytes, name);
}

// The file of the same base name with `extension` beside `path`, found without regard to
// letter case in `folder`, the path's own: read, or nullopt when there is none. `name` becomes
// its name for messages.
template <class T>
Result<std::optional<T>> readBeside(const FolderListing& folder, const std::filesystem::path& path,
                                    const std::string& extension, std::string& name,
                                    Result<T> (*reader)(std::string_view, const std::string&),
                                    std::vector<std::string>& notes) {
    std::filesystem::path wanted = path;
    wanted.replace_extension(extension);
    // Set before the search, so that a missing file can still be named: "Game.m1" with ".xy" gives
    // "Game.xy". When a file is found, its name as spelled in the folder replaces this.
    name = wanted.filename().string();
    const std::string found = folder.findFile(name);
    // A missing file is a success holding nullopt, which lets the caller decide whether it can do
    // without; a Failure means the file is there but could not be read or was refused.
    if (found.empty())
        return std::optional<T>();
    name = std::filesystem::path(found).filename().string();
    Result<T> read = readFile(found, name, reader, notes);
    if (!read)
        return Failure{read.reason()};
    return std::optional<T>(*std::move(read));
}

} // namespace

Result<PlayerTurn> CombineTurnFiles(TurnFileNames names, GameUniverse universe, GameTurn turn,
                                    std::optional<GameTurn> history,
                                    std::optional<GameOrders> orders) {
    PlayerTurn game{std::move(names),   std::move(universe), std::move(turn),
                    std::move(history), std::move(orders),   {}};
    // The parameters have been moved from, so everything below goes through `game`.
    const TurnFileNames& n = game.names;
    if (Status same = sameGame(game.turn.header, n.turn, game.universe, n.universe); !same)
        return Failure{same.reason()};
    if (Status inRange = planetsInRange(game.turn, game, n.turn); !inRange)
        return Failure{inRange.reason()};
    if (Status inRange = fleetsInRange(game.turn, game, n.turn); !inRange)
        return Failure{inRange.reason()};
    if (game.history) {
        // All three checks run before the first result is looked at, so none may rely on another
        // having passed. The first failure in this order is the one reported.
        for (Status check :
             {sameGame(game.history->header, n.history, game.universe, n.universe),
              samePlayerTurn(game.history->header, n.history, game.turn.header, n.turn),
              planetsInRange(*game.history, game, n.history)})
            if (!check)
                return Failure{check.reason()};
    }
    if (game.orders) {
        // Comes before the test of the turn, so orders of another game or player are refused even
        // when they are old enough to be dropped.
        for (Status check :
             {sameGame(game.orders->header, n.orders, game.universe, n.universe),
              samePlayerTurn(game.orders->header, n.orders, game.turn.header, n.turn)})
            if (!check)
                return Failure{check.reason()};
        // Orders of an earlier turn were carried out by the host already.
        if (game.orders->header.turn != game.turn.header.turn) {
            // From here on, game.orders holds a value only if its orders are applied below.
            game.orders.reset();
        } else {
            if (Status applied = applyOrders(*game.orders, game); !applied)
                return Failure{applied.reason()};
            // The turn's own fleets passed this check above, so a number out of range now comes
            // from an order, and the order file is the one to name.
            if (Status inRange = fleetsInRange(game.turn, game, n.orders); !inRange)
                return Failure{inRange.reason()};
        }
    }
    return game;
}

Result<PlayerTurn> ReadPlayerTurn(const std::string& turnPath) {
    const std::filesystem::path path(turnPath);
    TurnFileNames names;
    names.turn = path.filename().string();
    // Goes by the name alone, before anything is opened. A host's file under another name is
    // caught by its kind in ReadTurnFile.
    if (IsHostFileName(turnPath))
        return Failure{HostFileRefusal(names.turn)};
    std::vector<std::string> notes;
    Result<GameTurn> turn = readFile(turnPath, names.turn, ReadTurnFile, notes);
    if (!turn)
        return Failure{turn.reason()};
    // From the header, not from the path's extension: player 0 looks for ".h1" and ".x1".
    const std::string player = std::to_string(turn->header.player + 1);
    // One listing of the folder answers all three lookups.
    const FolderListing folder(path.parent_path().string());
    Result<std::optional<GameUniverse>> universe =
        readBeside(folder, path, ".xy", names.universe, ReadUniverseFile, notes);
    // Only a universe file that is missing is dealt with here; one that failed to read goes on to
    // the loop below, which reports its own reason.
    if (universe && !*universe)
        return Failure{names.turn + " needs the universe file " + names.universe + " beside it"};
    Result<std::optional<GameTurn>> history =
        readBeside(folder, path, ".h" + player, names.history, ReadHistoryFile, notes);
    Result<std::optional<GameOrders>> orders =
        readBeside(folder, path, ".x" + player, names.orders, ReadOrderFile, notes);
    for (const Status& read : {universe.status(), history.status(), orders.status()})
        if (!read)
            return Failure{read.reason()};
    // Safe to dereference after the checks above: all three results hold a value, and the
    // universe's optional is not empty. The other two are passed on as optionals.
    Result<PlayerTurn> game =
        CombineTurnFiles(std::move(names), **std::move(universe), *std::move(turn),
                         *std::move(history), *std::move(orders));
    // CombineTurnFiles starts with no notes, so those gathered while reading are added at the end.
    if (game)
        game->notes = std::move(notes);
    return game;
}

} // namespace halvorn
