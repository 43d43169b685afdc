/*
 * Turns the bytes of one game file into a universe, a turn or a list of orders, or into a Failure
 * that names the file. The four file readers first pass through ReadGameFileBlocksOfKind, which
 * splits the bytes into blocks and checks the file's kind, then walk the blocks in file order and
 * hand each one they want to its parser. One parser returning false refuses the whole file, so a
 * caller never gets a half-read result. Turn and history files share readTurnBlocks; only the turn
 * file is then held to having its own player and matching design counts.
 */
#include "turnfiles/game_files.h"

#include "turnfiles/game_blocks.h"

#include <filesystem>
#include <functional>

namespace halvorn {

namespace {

// `why` follows the block's description after one space, so it has to start with a verb, as in
// "follows no fleet".
Failure blockRefusal(const std::string& fileName, const GameFileBlock& block,
                     const std::string& why) {
    return Failure{fileName + ": " + DescribeBlock(block) + " " + why};
}

Failure badSize(const std::string& fileName, const GameFileBlock& block) {
    return blockRefusal(fileName, block, "does not end where its size says");
}

// The designs of a turn file come as every player's ship designs in player order, then every
// player's starbase designs; the players' blocks say how many each has.
bool assignDesignOwners(GameTurn& turn) {
    // Runs on through both passes. With two players holding 2 and 1 ship designs, then 1 and 0
    // starbase designs, designs 0 and 1 go to the first, 2 to the second and 3 to the first again.
    std::size_t next = 0;
    for (bool starbases : {false, true})
        for (const GamePlayer& player : turn.players) {
            int count = starbases ? player.starbaseDesignCount : player.shipDesignCount;
            for (int i = 0; i < count; ++i, ++next) {
                // The bounds test must come first, as the counts may promise more designs than
                // were read. A design of the wrong kind means the counts and the list are out of
                // step.
                if (next >= turn.designs.size() || turn.designs[next].starbase != starbases)
                    return false;
                // The player's own index, not the position in the list, since the indexes may have
                // gaps.
                turn.designs[next].owner = player.index;
            }
        }
    // Designs left over that no player's count covers are a mismatch too.
    return next == turn.designs.size();
}

// Reads the blocks of a turn or history file in order: a production queue belongs to the
// planet before it, waypoints and a name to the fleet before them.
Result<GameTurn> readTurnBlocks(const GameFileBlocks& file, const std::string& fileName) {
    GameTurn turn;
    turn.header = file.header;
    std::size_t planets = 0;
    std::size_t fleets = 0;
    for (const GameFileBlock& block : file.blocks) {
        // Counting first only spares the vectors from growing. Each comparison adds 0 or 1.
        planets += block.type == block::FullPlanet || block.type == block::PartialPlanet;
        fleets += block.type == block::FullFleet || block.type == block::PartialFleet;
    }
    turn.planets.reserve(planets);
    turn.fleets.reserve(fleets);
    // At most one of these is set: a planet clears the fleet and a fleet clears the planet, so a
    // queue after a fleet, or a waypoint after a planet, is refused.
    GamePlanet* lastPlanet = nullptr;
    GameFleet* lastFleet = nullptr;
    for (const GameFileBlock& block : file.blocks) {
        bool fits = true;
        switch (block.type) {
        case block::Player: {
            GamePlayer& player = turn.players.emplace_back();
            fits = ParsePlayerBlock(block.data, player);
            // The indexes must rise strictly: 0 then 2 passes, 2 then 2 is refused. The new player
            // is already in the list, so the one before it is at size() - 2, and `fits` is tested
            // first so that only a parsed index is compared.
            if (fits && turn.players.size() > 1 &&
                player.index <= turn.players[turn.players.size() - 2].index)
                return blockRefusal(fileName, block, "is out of the players' order");
            break;
        }
        case block::FullPlanet:
        case block::PartialPlanet:
            lastPlanet = &turn.planets.emplace_back();
            lastFleet = nullptr;
            fits = ParsePlanetBlock(block.data, block.type == block::FullPlanet, *lastPlanet);
            break;
        case block::ProductionQueue:
            // A planet takes one queue at most, and the flag set below is what turns away a
            // second.
            if (!lastPlanet || !lastPlanet->full || lastPlanet->hasQueue)
                return blockRefusal(fileName, block, "follows no planet of the player's own");
            lastPlanet->hasQueue = true;
            fits = ParseQueueBlock(block.data, lastPlanet->queue);
            break;
        case block::Design:
            fits = ParseDesignBlock(block.data, turn.designs.emplace_back());
            break;
        case block::FullFleet:
        case block::PartialFleet:
            lastFleet = &turn.fleets.emplace_back();
            lastPlanet = nullptr;
            fits = ParseFleetBlock(block.data, block.type == block::FullFleet, *lastFleet);
            break;
        case block::Waypoint:
        case block::TaskWaypoint:
            // The name closes the fleet: once it is read, a further waypoint or a second name is
            // refused.
            if (!lastFleet || lastFleet->name)
                return blockRefusal(fileName, block, "follows no fleet");
            fits = ParseWaypointBlock(block.data, lastFleet->waypoints.emplace_back());
            break;
        case block::FleetName:
            if (!lastFleet || lastFleet->name)
                return blockRefusal(fileName, block, "follows no fleet");
            fits = ParseFleetNameBlock(block.data, lastFleet->name.emplace());
            break;
        case block::BattlePlan:
            fits = ParseBattlePlanBlock(block.data, turn.battlePlans.emplace_back());
            break;
        case block::Score:
            fits = ParseScoreBlock(block.data, turn.scores.emplace_back());
            break;
        // Blocks of other types are passed over and leave lastPlanet and lastFleet as they are, so
        // they may stand between a planet and its queue.
        default:
            break;
        }
        if (!fits)
            return badSize(fileName, block);
    }
    return turn;
}

} // namespace

const GamePlayer* FindPlayer(const GameTurn& turn, int index) {
    for (const GamePlayer& player : turn.players)
        if (player.index == index)
            return &player;
    return nullptr;
}

bool IsHostFileName(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // Lowers the ASCII letters by hand, so the answer does not hang on the locale: ".HST" and
    // ".Hst" both become ".hst".
    for (char& c : extension)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return extension == ".hst";
}

std::string HostFileRefusal(const std::string& fileName) {
    return fileName + " is the host's file of the whole game: Halvorn never reads it, only a "
                      "player's own files";
}

Result<GameFileBlocks> ReadGameFileBlocksOfKind(std::string_view bytes, const std::string& fileName,
                                                GameFileKind expected) {
    Result<GameFileBlocks> file = ReadGameFileBlocks(bytes, fileName);
    if (!file)
        return file;
    GameFileKind kind = file->header.kind;
    // Tested before the general mismatch, so the host's file gets its own reason whatever its name
    // is, and is refused even if `expected` were Host.
    if (kind == GameFileKind::Host)
        return Failure{HostFileRefusal(fileName)};
    if (kind != expected)
        return Failure{fileName + " is not " + DescribeFileKind(expected) + ": it is " +
                       DescribeFileKind(kind)};
    return file;
}

Result<GameUniverse> ReadUniverseFile(std::string_view bytes, const std::string& fileName) {
    Result<GameFileBlocks> file = ReadGameFileBlocksOfKind(bytes, fileName, GameFileKind::Universe);
    if (!file)
        return Failure{file.reason()};
    GameUniverse universe;
    universe.header = file->header;
    bool found = false;
    for (const GameFileBlock& block : file->blocks) {
        if (block.type != block::Universe)
            continue;
        // Without this a second block would be parsed over the first one's result.
        if (found)
            return blockRefusal(fileName, block, "is a second universe block");
        if (!ParseUniverseBlock(block, universe))
            return badSize(fileName, block);
        found = true;
    }
    if (!found)
        return Failure{fileName + " holds no universe block"};
    // CombineTurnFiles compares the other files with the block's id alone, so the header's must
    // agree with it here.
    if (universe.gameId != universe.header.gameId)
        return Failure{fileName + ": the universe block is of another game than the file's header"};
    return universe;
}

Result<GameTurn> ReadTurnFile(std::string_view bytes, const std::string& fileName) {
    Result<GameFileBlocks> file = ReadGameFileBlocksOfKind(bytes, fileName, GameFileKind::Turn);
    if (!file)
        return Failure{file.reason()};
    Result<GameTurn> turn = readTurnBlocks(*file, fileName);
    if (!turn)
        return turn;
    const GamePlayer* own = FindPlayer(*turn, turn->header.player);
    if (!own || !own->fullData)
        return Failure{fileName + " holds no player block of its own player"};
    // Has to wait until all blocks are read, since it needs the complete lists of both players and
    // designs.
    if (!assignDesignOwners(*turn))
        return Failure{fileName + ": its designs do not match the players' design counts"};
    return turn;
}

Result<GameTurn> ReadHistoryFile(std::string_view bytes, const std::string& fileName) {
    Result<GameFileBlocks> file = ReadGameFileBlocksOfKind(bytes, fileName, GameFileKind::History);
    if (!file)
        return Failure{file.reason()};
    return readTurnBlocks(*file, fileName);
}

Result<GameOrders> ReadOrderFile(std::string_view bytes, const std::string& fileName) {
    Result<GameFileBlocks> file = ReadGameFileBlocksOfKind(bytes, fileName, GameFileKind::Orders);
    if (!file)
        return Failure{file.reason()};
    GameOrders orders;
    orders.header = file->header;
    // The orders keep their file order, which applyOrders depends on: an add or delete shifts the
    // waypoint numbers that later orders refer to. Blocks other than the three waypoint kinds are
    // skipped.
    for (const GameFileBlock& block : file->blocks) {
        if (block.type != block::WaypointAdd && block.type != block::WaypointChange &&
            block.type != block::WaypointDelete)
            continue;
        if (!ParseWaypointOrderBlock(block.type, block.data, orders.waypointOrders.emplace_back()))
            return badSize(fileName, block);
    }
    return orders;
}

} // namespace halvorn
