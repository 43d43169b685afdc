/*
 * Checks the parsers of single blocks by writing sample values to bytes with the test writer and
 * parsing those bytes again. Most tests go through expectRoundTrip; others look at particular
 * bytes, sizes and values, because a writer and a parser that share a mistake would still agree
 * with each other. Whatever a block does not carry itself, such as a planet's queue or a fleet's
 * waypoints, is cleared from the sample first, or the comparison would fail.
 */
#include "testing/game_file_writer.h"
#include "testing/turn_game_sample.h"
#include "turnfiles/game_blocks.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using test::MakeTurnGameSample;

// Each block written by the project's writer reads back as it was, and one byte more or one
// byte less than its fields take is refused.
template <class T, class Write, class Parse>
void expectRoundTrip(const T& original, Write write, Parse parse, const std::string& what) {
    std::string data = write(original);
    T read{};
    EXPECT_TRUE(parse(data, read)) << what;
    EXPECT_EQ(read, original) << what;
    // A fresh value for each attempt, so that nothing from the good parse is carried over.
    T longer{};
    EXPECT_FALSE(parse(data + '\0', longer)) << what << " with a byte more";
    // The writer must give at least one byte: on an empty string size() - 1 would wrap round and
    // nothing would be cut.
    T shorter{};
    EXPECT_FALSE(parse(data.substr(0, data.size() - 1), shorter)) << what << " cut by a byte";
}

TEST(GameBlocks, PlayerBlocksWithAndWithoutTheRaceDataReadBack) {
    // The sample has both kinds: the file's own player with race data and another player without
    // it.
    test::TurnGameSample sample = MakeTurnGameSample();
    for (const GamePlayer& player : sample.turn.players)
        expectRoundTrip(player, test::PlayerBlockData, ParsePlayerBlock, player.raceName);
}

TEST(GameBlocks, PlayerBlockTellsAnImmuneAxisByItsCentre) {
    GamePlayer player = MakeTurnGameSample().turn.players[0];
    GamePlayer read;
    ASSERT_TRUE(ParsePlayerBlock(test::PlayerBlockData(player), read));
    // The third axis is the immune one in the sample; the first shows the ordinary case.
    EXPECT_FALSE(read.habitability[0].immune);
    EXPECT_TRUE(read.habitability[2].immune);
    // The two values differ by one, so reading the fields in swapped order would show.
    EXPECT_EQ(read.economy.mineOutput, 12);
    EXPECT_EQ(read.economy.minesOperated, 11);
}

TEST(GameBlocks, PlanetBlocksOfEveryDetailReadBack) {
    test::TurnGameSample sample = MakeTurnGameSample();
    std::vector<GamePlanet> planets = sample.turn.planets;
    // The history's planets are added because they carry a report turn, which those of the turn do
    // not.
    planets.insert(planets.end(), sample.history.planets.begin(), sample.history.planets.end());
    GamePlanet bare;
    bare.id = 2047;
    bare.detail = 1;
    planets.push_back(test::WithConsistentFlags(bare));
    for (GamePlanet planet : planets) {
        // The queue travels in a block of its own, so a planet read from its block alone comes
        // back without one. The loop works on a copy for this reason.
        planet.hasQueue = false;
        planet.queue.clear();
        // The parser has to be told whether the block is a full one. The lambda supplies that and
        // leaves the two arguments that expectRoundTrip passes.
        auto parse = [&planet](std::string_view data, GamePlanet& read) {
            return ParsePlanetBlock(data, planet.full, read);
        };
        expectRoundTrip(planet, test::PlanetBlockData, parse,
                        "planet " + std::to_string(planet.id + 1));
    }
}

TEST(GameBlocks, PlanetBlockFieldsSitWhereTheFlagsSay) {
    GamePlanet planet = MakeTurnGameSample().turn.planets[0];
    GamePlanet read;
    ASSERT_TRUE(ParsePlanetBlock(test::PlanetBlockData(planet), true, read));
    EXPECT_EQ(read.owner, 0);
    EXPECT_TRUE(read.homeworld);
    EXPECT_TRUE(read.hasStarbase);
    EXPECT_EQ(read.population, 1127700);
    EXPECT_EQ(read.surfaceMinerals[2], 70000); // a 4-byte number
    EXPECT_EQ(read.mines, 1168);
    EXPECT_EQ(read.factories, 1127);
    EXPECT_EQ(read.defences, 10);
    // The homeworld is reported by the turn file itself, so there is no earlier turn to name.
    EXPECT_FALSE(read.reportTurn);
    // Nobody's planet (owner 31) carries no population estimate.
    GamePlanet nobodys = MakeTurnGameSample().turn.planets[2];
    std::string data = test::PlanetBlockData(nobodys);
    // The owner takes the upper five bits of the second byte, where 31 is the largest possible
    // value. The parser turns it into -1.
    EXPECT_EQ(static_cast<unsigned char>(data[1]) >> 3, 31);
    // Resetting the value first keeps the homeworld's fields from passing for results of this
    // parse.
    ASSERT_TRUE(ParsePlanetBlock(data, false, read = {}));
    EXPECT_EQ(read.owner, -1);
    EXPECT_FALSE(read.hasEstimate);
}

TEST(GameBlocks, QueueBlocksReadBackAndMustHoldWholeItems) {
    std::vector<QueueItem> queue = MakeTurnGameSample().turn.planets[0].queue;
    // 1023 and 4095 are all ones in ten and twelve bits, so a field read too narrow would come
    // back smaller.
    queue.push_back({5, 1023, 4095, QueueItem::DesignKind});
    std::vector<QueueItem> read;
    ASSERT_TRUE(ParseQueueBlock(test::QueueBlockData(queue), read));
    EXPECT_EQ(read, queue);
    // Two bytes left over after the last item do not make another one, so the block is refused as
    // a whole.
    EXPECT_FALSE(ParseQueueBlock(test::QueueBlockData(queue) + "ab", read));
    // An empty block is an empty queue, not an error.
    EXPECT_TRUE(ParseQueueBlock("", read = {}));
    EXPECT_TRUE(read.empty());
}

TEST(GameBlocks, DesignBlocksFullAndPartialReadBack) {
    test::TurnGameSample sample = MakeTurnGameSample();
    for (GameDesign design : sample.turn.designs) {
        // The reader of a whole file works the owner out from the players' design counts; a block
        // parsed alone leaves it at -1.
        design.owner = -1; // the block names no owner
        expectRoundTrip(design, test::DesignBlockData, ParseDesignBlock, design.name);
    }
}

TEST(GameBlocks, FleetBlocksOwnAndSeenReadBack) {
    test::TurnGameSample sample = MakeTurnGameSample();
    for (GameFleet fleet : sample.turn.fleets) {
        // A fleet's waypoints and name are joined to it by the file reader, so they are cleared
        // before the comparison.
        fleet.waypoints.clear(); // their own blocks
        fleet.name.reset();
        // The writer sets the 1-byte count flag when every count fits.
        GameFleet expected = fleet;
        std::string data = test::FleetBlockData(fleet);
        // The flag byte is taken from the written data, as the writer may choose another value
        // than the sample holds.
        expected.flags = static_cast<uint8_t>(data[5]);
        auto parse = [&fleet](std::string_view bytes, GameFleet& read) {
            return ParseFleetBlock(bytes, fleet.full, read);
        };
        expectRoundTrip(expected, test::FleetBlockData, parse,
                        "fleet " + std::to_string(fleet.id + 1));
    }
}

TEST(GameBlocks, FleetShipCountsTakeOneOrTwoBytesByTheFlag) {
    GameFleet miners = MakeTurnGameSample().turn.fleets[1]; // 300 ships: 2-byte counts
    miners.waypoints.clear();
    miners.name.reset();
    std::string wide = test::FleetBlockData(miners);
    EXPECT_EQ(wide[5] & 0x08, 0);
    // 200 fits into one byte where 300 needs two. Nothing else changes, so the blocks differ in
    // size by exactly that byte.
    miners.shipCounts[0] = 200;
    std::string narrow = test::FleetBlockData(miners);
    EXPECT_EQ(narrow[5] & 0x08, 0x08);
    EXPECT_EQ(wide.size(), narrow.size() + 1);
    GameFleet read;
    ASSERT_TRUE(ParseFleetBlock(narrow, true, read));
    // 200 is above 127, so a count read as a signed byte would come out as -56.
    EXPECT_EQ(read.shipCounts[0], 200);
}

TEST(GameBlocks, WaypointsWithAndWithoutTaskReadBack) {
    test::TurnGameSample sample = MakeTurnGameSample();
    for (const Waypoint& waypoint : sample.turn.fleets[1].waypoints) {
        Waypoint read;
        std::string data = test::WaypointBlockData(waypoint);
        // A waypoint takes 8 bytes without task data and 18 with it, so a task accounts for ten.
        EXPECT_EQ(data.size(), waypoint.taskData.empty() ? 8u : 18u);
        ASSERT_TRUE(ParseWaypointBlock(data, read));
        EXPECT_EQ(read, waypoint);
        EXPECT_FALSE(ParseWaypointBlock(data + '\0', read));
    }
}

TEST(GameBlocks, FleetNameBattlePlanAndScoreBlocksReadBack) {
    std::string name;
    ASSERT_TRUE(ParseFleetNameBlock(test::EncodeGameText("Dive Miners"), name));
    EXPECT_EQ(name, "Dive Miners");
    // A byte after the end of the name has to be refused, not ignored.
    EXPECT_FALSE(ParseFleetNameBlock(test::EncodeGameText("Dive Miners") + "x", name));
    test::TurnGameSample sample = MakeTurnGameSample();
    for (const BattlePlan& plan : sample.turn.battlePlans)
        expectRoundTrip(plan, test::BattlePlanBlockData, ParseBattlePlanBlock, plan.name);
    expectRoundTrip(sample.turn.scores[0], test::ScoreBlockData, ParseScoreBlock, "score");
}

TEST(GameBlocks, WaypointOrdersOfEachKindReadBack) {
    test::TurnGameSample sample = MakeTurnGameSample();
    for (WaypointOrder order : sample.orders.waypointOrders) {
        // The block type is handed over beside the bytes and has to match the kind of order. The
        // sample's orders are additions and changes, so whatever is not an Add is taken as a
        // change.
        const int type =
            order.kind == WaypointOrder::Kind::Add ? block::WaypointAdd : block::WaypointChange;
        WaypointOrder read;
        ASSERT_TRUE(ParseWaypointOrderBlock(type, test::WaypointOrderBlockData(order), read));
        EXPECT_EQ(read, order);
        EXPECT_FALSE(
            ParseWaypointOrderBlock(type, test::WaypointOrderBlockData(order) + "x", read));
    }
    // A deletion is built by hand, since the loop above covers the other two kinds. It needs just
    // the fleet and the waypoint's index.
    WaypointOrder removal;
    removal.kind = WaypointOrder::Kind::Delete;
    removal.fleet = 7;
    removal.index = 2;
    WaypointOrder read;
    ASSERT_TRUE(ParseWaypointOrderBlock(block::WaypointDelete,
                                        test::WaypointOrderBlockData(removal), read));
    EXPECT_EQ(read, removal);
}

TEST(GameBlocks, UniverseBlockReadsThePlanetTableByStepsOfX) {
    GameUniverse universe = MakeTurnGameSample().universe;
    const std::string data = test::UniverseBlockData(universe);
    const std::string planetTable = test::PlanetTableData(universe);
    GameFileBlock block;
    block.type = block::Universe;
    block.data = data;
    block.planetTable = planetTable;
    EXPECT_EQ(block.data.size(), 64u);
    GameUniverse read;
    // The block does not supply the file's header, so it is copied in; without it the comparison
    // below would fail.
    read.header = universe.header;
    ASSERT_TRUE(ParseUniverseBlock(block, read));
    EXPECT_EQ(read, universe);
    // This shortens the view and leaves the string alone. With a byte missing, the last planet's
    // entry is incomplete and the block is refused.
    block.planetTable.remove_suffix(1);
    EXPECT_FALSE(ParseUniverseBlock(block, read = {}));
}

} // namespace
} // namespace halvorn
