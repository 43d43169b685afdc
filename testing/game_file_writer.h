#pragma once

#include "turnfiles/game_data.h"
#include "turnfiles/turn_cipher.h"

#include <string>
#include <string_view>

namespace halvorn::test {

// Writes game files the way the game lays them out, so that the reader's tests make their own
// fixtures: the key stream that hides the blocks also reveals them.

// The game's packed text with its length byte, each character in its shortest code.
std::string EncodeGameText(std::string_view text);

// One whole file: the header, then blocks hidden with the key stream the header seeds, then
// the unhidden footer.
class GameFileWriter {
  public:
    explicit GameFileWriter(const GameFileHeader& header);
    // A block whose data is hidden; `planetTable` follows it unhidden and uncounted.
    void add(int type, std::string data, const std::string& planetTable = "");
    // Appends the footer and gives the file's bytes.
    std::string finish(const std::string& footerData);

  private:
    // Runs on from block to block, as the game's does.
    TurnCipher m_cipher;
    std::string m_bytes;
};

// The header word of a block: type and size.
std::string BlockHeaderWord(int type, std::size_t size);
// A header block's 16 bytes, magic included.
std::string HeaderBlockData(const GameFileHeader& header);
// A header for a file of the kind, game and turn; player 0 unless given.
GameFileHeader MakeHeader(GameFileKind kind, uint32_t gameId, int turn, int player = 0,
                          int salt = 1553);

// The data of single blocks, laid out as the reader expects them.
std::string UniverseBlockData(const GameUniverse& universe);
// The planet table: each X as the step from the planet before (from 1000 for the first).
std::string PlanetTableData(const GameUniverse& universe);
std::string PlayerBlockData(const GamePlayer& player);
// Writes the planet's flag word as it stands; WithConsistentFlags makes it match the parts.
std::string PlanetBlockData(const GamePlanet& planet);
GamePlanet WithConsistentFlags(GamePlanet planet);
std::string QueueBlockData(const std::vector<QueueItem>& queue);
std::string DesignBlockData(const GameDesign& design);
std::string FleetBlockData(const GameFleet& fleet);
std::string WaypointBlockData(const Waypoint& waypoint);
std::string BattlePlanBlockData(const BattlePlan& plan);
std::string ScoreBlockData(const GameScore& score);
std::string WaypointOrderBlockData(const WaypointOrder& order);

// Whole files. A turn file holds its players, its planets each with its queue, its designs
// (every player's ship designs, then every player's starbase designs), its fleets each with
// waypoints and name, its battle plans and scores.
std::string WriteUniverseFile(const GameUniverse& universe);
std::string WriteTurnFile(const GameTurn& turn);
std::string WriteHistoryFile(const GameTurn& history);
std::string WriteOrderFile(const GameOrders& orders);

} // namespace halvorn::test
