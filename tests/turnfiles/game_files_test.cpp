/*
 * Checks the readers of whole turn, history, order and universe files, using files built in
 * memory. Good files must give the sample back; refused ones must give the exact message, which
 * starts with the name passed in. Where a file has to be wrong in one place, GameFileWriter builds
 * it block by block: it takes the header first, then the blocks in order, and finish returns the
 * bytes. Block numbers in the messages follow that order, starting at 1.
 */
#include "testing/game_file_writer.h"
#include "testing/turn_game_sample.h"
#include "tests/common/outcome.h"
#include "turnfiles/game_files.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using test::FailureOf;

TEST(GameFiles, ATurnFileReadsBackWithQueuesWaypointsNamesAndDesignOwners) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    // The reader takes the bytes themselves; the name beside them is the one that refusals quote.
    Result<GameTurn> turn = ReadTurnFile(test::WriteTurnFile(sample.turn), "Game.m1");
    ASSERT_TRUE(turn) << turn.reason();
    EXPECT_EQ(turn->players, sample.turn.players);
    EXPECT_EQ(turn->planets, sample.turn.planets);
    EXPECT_EQ(turn->designs, sample.turn.designs);
    // Fleets are compared in parts, because the writer may set a fleet's count flag anew and whole
    // fleets need not be equal. The parts checked here come from blocks of their own that follow
    // the fleet's.
    ASSERT_EQ(turn->fleets.size(), sample.turn.fleets.size());
    EXPECT_EQ(turn->fleets[1].waypoints, sample.turn.fleets[1].waypoints);
    EXPECT_EQ(turn->fleets[1].name, "Dive Miners");
    // A fleet without a name block must stay unnamed and not pick up the name of its neighbour.
    EXPECT_FALSE(turn->fleets[0].name);
    EXPECT_EQ(turn->battlePlans, sample.turn.battlePlans);
    EXPECT_EQ(turn->scores, sample.turn.scores);
}

TEST(GameFiles, DesignsGoToThePlayersShipDesignsFirstThenStarbases) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    Result<GameTurn> turn = ReadTurnFile(test::WriteTurnFile(sample.turn), "Game.m1");
    ASSERT_TRUE(turn) << turn.reason();
    std::vector<std::pair<int, bool>> owners;
    for (const GameDesign& design : turn->designs)
        owners.emplace_back(design.owner, design.starbase);
    // The file lists designs without owners, and the players' counts deal them out. Player 0 has
    // two ship designs and player 1 has one, which gives 0, 0, 1; one starbase design each then
    // gives 0, 1.
    const std::vector<std::pair<int, bool>> expected = {
        {0, false}, {0, false}, {1, false}, {0, true}, {1, true}};
    EXPECT_EQ(owners, expected);
    // One design fewer than the players' counts say.
    sample.turn.designs.pop_back();
    EXPECT_EQ(FailureOf(ReadTurnFile(test::WriteTurnFile(sample.turn), "Game.m1").status()),
              "Game.m1: its designs do not match the players' design counts");
}

TEST(GameFiles, HistoryAndOrderFilesReadBack) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    Result<GameTurn> history = ReadHistoryFile(test::WriteHistoryFile(sample.history), "Game.h1");
    ASSERT_TRUE(history) << history.reason();
    EXPECT_EQ(history->planets, sample.history.planets);
    // Turns count from the year 2400: 45 is 2445, five years before the sample's turn.
    EXPECT_EQ(history->planets[0].reportTurn, 45);
    EXPECT_EQ(history->scores, sample.history.scores);
    Result<GameOrders> orders = ReadOrderFile(test::WriteOrderFile(sample.orders), "Game.x1");
    ASSERT_TRUE(orders) << orders.reason();
    EXPECT_EQ(*orders, sample.orders);
}

TEST(GameFiles, AFileOfAnotherKindIsRefusedSayingWhatItIs) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    // The files are well formed and the names fit the reader that is called. What gives them away
    // is the kind in the header.
    const std::string universe = test::WriteUniverseFile(sample.universe);
    const std::string turn = test::WriteTurnFile(sample.turn);
    EXPECT_EQ(FailureOf(ReadTurnFile(universe, "Game.m1").status()),
              "Game.m1 is not a player's turn file: it is the game's universe file");
    EXPECT_EQ(FailureOf(ReadUniverseFile(turn, "Game.xy").status()),
              "Game.xy is not the game's universe file: it is a player's turn file");
    EXPECT_EQ(FailureOf(ReadHistoryFile(turn, "Game.h1").status()),
              "Game.h1 is not a player's history file: it is a player's turn file");
    EXPECT_EQ(FailureOf(ReadOrderFile(turn, "Game.x1").status()),
              "Game.x1 is not a player's order file: it is a player's turn file");
}

TEST(GameFiles, AUniverseFileNeedsExactlyOneUniverseBlockOfItsOwnGame) {
    GameUniverse universe = test::MakeTurnGameSample().universe;
    // Writes a universe file with any number of universe blocks. The header keeps the true game id
    // while the blocks carry the one passed in, so the count and the id can be wrong
    // independently.
    auto withBlocks = [&universe](int count, uint32_t blockGameId) {
        test::GameFileWriter writer(universe.header);
        GameUniverse inBlock = universe;
        inBlock.gameId = blockGameId;
        for (int i = 0; i < count; ++i)
            writer.add(block::Universe, test::UniverseBlockData(inBlock),
                       test::PlanetTableData(inBlock));
        // The length is given because the string holds a zero byte, at which the bare literal
        // would end.
        return writer.finish(std::string("\x02\x00", 2));
    };
    // The helper's ordinary file is accepted, so the refusals below are due to the count or the id
    // alone.
    EXPECT_EQ(FailureOf(ReadUniverseFile(withBlocks(1, universe.gameId), "Game.xy").status()),
              std::nullopt);
    EXPECT_EQ(FailureOf(ReadUniverseFile(withBlocks(0, universe.gameId), "Game.xy").status()),
              "Game.xy holds no universe block");
    EXPECT_EQ(FailureOf(ReadUniverseFile(withBlocks(2, universe.gameId), "Game.xy").status()),
              "Game.xy: block 2 (universe) is a second universe block");
    EXPECT_EQ(FailureOf(ReadUniverseFile(withBlocks(1, universe.gameId + 1), "Game.xy").status()),
              "Game.xy: the universe block is of another game than the file's header");
}

TEST(GameFiles, TheHostsFileIsRefusedWhateverItIsCalled) {
    GameTurn host = test::MakeTurnGameSample().turn;
    // The header marks the file as the host's while its name looks like a player's. The refusal
    // goes by the header, so renaming the file makes no difference.
    host.header.kind = GameFileKind::Host;
    host.header.player = 31;
    EXPECT_EQ(FailureOf(ReadTurnFile(test::WriteTurnFile(host), "Renamed.m1").status()),
              "Renamed.m1 is the host's file of the whole game: Halvorn never reads it, only a "
              "player's own files");
}

TEST(GameFiles, ABlockWhoseFieldsOverrunItsSizeIsRefusedNamingTheBlock) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    test::GameFileWriter writer(sample.turn.header);
    // A good player block comes first, which makes the planet block number 2 in the message.
    writer.add(block::Player, test::PlayerBlockData(sample.turn.players[0]));
    std::string planet = test::PlanetBlockData(sample.turn.planets[0]);
    // The writer gets the shortened data as the whole block, so the planet's fields run three
    // bytes past the block's end.
    writer.add(block::FullPlanet, planet.substr(0, planet.size() - 3));
    EXPECT_EQ(FailureOf(ReadTurnFile(writer.finish("\x32\x00"), "Game.m1").status()),
              "Game.m1: block 2 (planet) does not end where its size says");
}

TEST(GameFiles, BlocksThatBelongToNothingBeforeThemAreRefused) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    struct Case {
        int type;
        std::string data;
        std::string reason;
    };
    // These blocks add to something read earlier: a queue to an own planet, a waypoint or a name
    // to a fleet. Here a player block is all that comes before them.
    const Case cases[] = {
        {block::ProductionQueue, test::QueueBlockData(sample.turn.planets[0].queue),
         "Game.m1: block 2 (production queue) follows no planet of the player's own"},
        {block::Waypoint, test::WaypointBlockData(sample.turn.fleets[0].waypoints[0]),
         "Game.m1: block 2 (waypoint) follows no fleet"},
        {block::FleetName, test::EncodeGameText("Lost"),
         "Game.m1: block 2 (fleet name) follows no fleet"},
    };
    for (const Case& c : cases) {
        test::GameFileWriter writer(sample.turn.header);
        writer.add(block::Player, test::PlayerBlockData(sample.turn.players[0]));
        writer.add(c.type, c.data);
        EXPECT_EQ(FailureOf(ReadTurnFile(writer.finish("\x32\x00"), "Game.m1").status()), c.reason);
    }
}

TEST(GameFiles, ATurnFileWithoutItsOwnPlayersRaceIsRefused) {
    GameTurn turn = test::MakeTurnGameSample().turn;
    turn.header.player = 1; // the file's player 1 has no race data
    EXPECT_EQ(FailureOf(ReadTurnFile(test::WriteTurnFile(turn), "Game.m2").status()),
              "Game.m2 holds no player block of its own player");
    // Now the player has no block at all, which must give the same message as a block without race
    // data. The designs and their counts are cleared as well, or a mismatch between them could be
    // the reason for the refusal.
    turn.players.erase(turn.players.begin() + 1);
    turn.designs = {};
    turn.players[0].shipDesignCount = turn.players[0].starbaseDesignCount = 0;
    EXPECT_EQ(FailureOf(ReadTurnFile(test::WriteTurnFile(turn), "Game.m2").status()),
              "Game.m2 holds no player block of its own player");
}

// Every byte flipped, and every length cut, gives a value or a message, never a crash.
TEST(GameFiles, FlippedBytesAndCutsGiveAMessageOrAValue) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    const std::string files[] = {
        test::WriteTurnFile(sample.turn), test::WriteHistoryFile(sample.history),
        test::WriteOrderFile(sample.orders), test::WriteUniverseFile(sample.universe)};
    for (const std::string& whole : files)
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // The masks flip the lowest bit, the highest bit and all eight: a byte 0x05 becomes
            // 0x04, 0x85 and 0xFA. That tries values slightly off, far off and inverted.
            for (unsigned char mask : {0x01, 0x80, 0xFF}) {
                std::string flipped = whole;
                flipped[i] = static_cast<char>(flipped[i] ^ mask);
                // Each damaged file goes to all four readers, so they also meet files of the other
                // kinds.
                for (const Status& read :
                     {ReadTurnFile(flipped, "F").status(), ReadHistoryFile(flipped, "F").status(),
                      ReadOrderFile(flipped, "F").status(),
                      ReadUniverseFile(flipped, "F").status()}) {
                    // A flipped byte may just change a value, so success is allowed. A refusal has
                    // to begin with the file's name; rfind from position 0 looks at the start
                    // alone.
                    if (!read) {
                        EXPECT_EQ(read.reason().rfind("F", 0), 0u) << read.reason();
                    }
                }
            }
            // Unlike a flipped byte, a cut must be refused. i runs from 0 to one below the full
            // size, so the empty file is tried and the whole one is not.
            EXPECT_FALSE(ReadTurnFile(whole.substr(0, i), "F"));
        }
}

} // namespace
} // namespace halvorn
