#pragma once

// What the turn files' fuzz target does with one input, shared by the libFuzzer driver and
// the corpus replay test. The input is one game file, tried as each kind of file.

#include "testing/fuzz_bodies.h"
#include "testing/game_file_writer.h"
#include "testing/turn_game_sample.h"
#include "turnfiles/fleet_dump.h"
#include "turnfiles/fleet_table.h"
#include "turnfiles/game_files.h"
#include "turnfiles/planet_dump.h"

namespace halvorn::fuzz {

inline bool StartsWith(const std::string& text, std::string_view start) {
    return text.compare(0, start.size(), start) == 0;
}

inline void CheckRefusalNames(const Status& read, std::string_view fileName) {
    Check(read.ok() || StartsWith(read.reason(), fileName), "a refusal names the file");
}

// Blocks read are exactly the file: the header, then each block's header word and data (and
// the universe's planet table).
inline void CheckFraming(const GameFileBlocks& file, std::size_t size) {
    std::size_t taken = 2 + 16;
    for (const GameFileBlock& block : file.blocks)
        taken += 2 + block.data.size() + block.planetTable.size();
    Check(taken == size, "the blocks take exactly the file's bytes");
    Check(!file.blocks.empty() && file.blocks.back().type == block::Footer,
          "the footer ends the file");
}

// A turn read is put with a universe of its game and made into the planet and fleet dumps.
inline void CheckPlanetDump(const GameTurn& turn) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    sample.universe.gameId = turn.header.gameId;
    Result<PlayerTurn> game =
        CombineTurnFiles(TurnFileNames{}, sample.universe, turn, std::nullopt, std::nullopt);
    if (!game)
        return;
    const MapFile map = ReadMapFile(test::SampleMapText(sample.universe));
    Result<std::string> text = MakePlanetDumpText(*game, map, "Game.map");
    Result<std::string> fleets = MakeFleetDumpText(*game, map, "Game.map");
    if (fleets) {
        const auto fleetLines = std::count(fleets->begin(), fleets->end(), '\n');
        Check(std::count(fleets->begin(), fleets->end(), '\t') ==
                  fleetLines * (FleetDumpColumns - 1),
              "every fleet row has its 11 tabs");
    }
    TurnFleetTable table;
    if (AddTurnFleets(*game, map, "Game.map", table))
        Check(table.fleets.size() == table.rowOf.size(), "one fleet table row per fleet");
    if (!text)
        return;
    const auto lines = std::count(text->begin(), text->end(), '\n');
    Check(lines >= 1 && static_cast<std::size_t>(lines) <= sample.universe.planets.size() + 1,
          "a header and at most one row per planet");
    Check(std::count(text->begin(), text->end(), '\t') == lines * (PlanetDumpColumns - 1),
          "every row has its 19 tabs");
}

inline void FuzzTurnFiles(std::string_view bytes) {
    Result<GameFileBlocks> blocks = ReadGameFileBlocks(bytes, "Game.m1");
    CheckRefusalNames(blocks.status(), "Game.m1 ");
    if (blocks)
        CheckFraming(*blocks, bytes.size());
    Result<GameTurn> turn = ReadTurnFile(bytes, "Game.m1");
    CheckRefusalNames(turn.status(), "Game.m1");
    if (turn)
        CheckPlanetDump(*turn);
    CheckRefusalNames(ReadHistoryFile(bytes, "Game.h1").status(), "Game.h1");
    // What the writer writes of a universe or orders read is read back the same.
    Result<GameUniverse> universe = ReadUniverseFile(bytes, "Game.xy");
    CheckRefusalNames(universe.status(), "Game.xy");
    if (universe) {
        Result<GameUniverse> again =
            ReadUniverseFile(test::WriteUniverseFile(*universe), "Game.xy");
        Check(again && *again == *universe, "a universe written again reads the same");
    }
    Result<GameOrders> orders = ReadOrderFile(bytes, "Game.x1");
    CheckRefusalNames(orders.status(), "Game.x1");
    if (orders) {
        Result<GameOrders> again = ReadOrderFile(test::WriteOrderFile(*orders), "Game.x1");
        Check(again && *again == *orders, "orders written again read the same");
    }
}

} // namespace halvorn::fuzz
