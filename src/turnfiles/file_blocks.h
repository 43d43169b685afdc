#pragma once

#include "model/outcome.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// What a game file is, as its header says.
enum class GameFileKind { Universe = 0, Orders = 1, Host = 2, Turn = 3, History = 4, Race = 5 };

// The game file's header block, which is not hidden.
struct GameFileHeader {
    uint32_t gameId = 0;
    int versionMajor = 0;
    int versionMinor = 0;
    int versionIncrement = 0;
    // The game year is 2400 + turn.
    int turn = 0;
    // 0-based; 31 in the universe and host files.
    int player = 0;
    int salt = 0;
    GameFileKind kind = GameFileKind::Universe;
    uint8_t flags = 0;

    bool operator==(const GameFileHeader&) const = default;
};

// Block types the reader knows.
namespace block {
constexpr int Footer = 0;
constexpr int WaypointDelete = 3;
constexpr int WaypointAdd = 4;
constexpr int WaypointChange = 5;
constexpr int Player = 6;
constexpr int Universe = 7;
constexpr int FileHeader = 8;
constexpr int FullPlanet = 13;
constexpr int PartialPlanet = 14;
constexpr int FullFleet = 16;
constexpr int PartialFleet = 17;
constexpr int TaskWaypoint = 19;
constexpr int Waypoint = 20;
constexpr int FleetName = 21;
constexpr int Design = 26;
constexpr int ProductionQueue = 28;
constexpr int BattlePlan = 30;
constexpr int Score = 45;
} // namespace block

// One block with its data revealed: views of the bytes its GameFileBlocks holds.
struct GameFileBlock {
    int type = 0;
    // The block's place in the file, 1 for the first block after the header.
    int number = 0;
    std::string_view data;
    // The universe block's planet table, which follows it uncounted by its size and unhidden.
    std::string_view planetTable;
};

// Moved, never copied: a copy's blocks would still view the bytes of the original.
struct GameFileBlocks {
    GameFileBlocks() = default;
    GameFileBlocks(GameFileBlocks&&) = default;
    GameFileBlocks& operator=(GameFileBlocks&&) = default;
    GameFileBlocks(const GameFileBlocks&) = delete;
    GameFileBlocks& operator=(const GameFileBlocks&) = delete;

    GameFileHeader header;
    // Every block after the header, the footer last.
    std::vector<GameFileBlock> blocks;
    // The file's bytes, every block revealed in its place; a vector, whose move keeps them
    // where the blocks' views point.
    std::vector<char> bytes;
};

// Splits a whole game file into its blocks and reveals them. Refused, with `fileName` in the
// reason: a file that does not begin with the game's header, of a version the reader does not
// know, that holds several turns, or whose blocks do not end exactly where the file ends at
// the footer.
Result<GameFileBlocks> ReadGameFileBlocks(std::string_view bytes, const std::string& fileName);

// "block 12 (planet)", for messages.
std::string DescribeBlock(const GameFileBlock& block);

// "the universe file" etc., for messages.
std::string DescribeFileKind(GameFileKind kind);

} // namespace halvorn
