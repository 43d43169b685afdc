/*
 * Checks how a player's turn is put together from its universe, turn, history and order files. The
 * first tests pass the parts in memory to CombineTurnFiles and look at the orders applied to the
 * fleets' waypoints and at parts that do not fit together. The others write real files to a
 * temporary folder and call ReadPlayerTurn with the turn file's path, which has to find the rest
 * beside it.
 */
#include "testing/game_file_writer.h"
#include "testing/turn_game_sample.h"
#include "tests/common/outcome.h"
#include "turnfiles/player_turn.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace halvorn {
namespace {

using test::FailureOf;

// Hands the result on unopened, so that tests can look at refusals as well as at the game.
Result<PlayerTurn> combine(const test::TurnGameSample& sample) {
    return CombineTurnFiles(TurnFileNames{}, sample.universe, sample.turn, sample.history,
                            sample.orders);
}

TEST(PlayerTurn, TheOrdersOfTheTurnChangeTheFleetsWaypoints) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    Result<PlayerTurn> game = combine(sample);
    ASSERT_TRUE(game) << game.reason();
    const std::vector<Waypoint>& scout = game->turn.fleets[0].waypoints;
    // Waypoint 0 is where the fleet is now. The scout had no other, so the added one becomes index
    // 1.
    ASSERT_EQ(scout.size(), 2u); // one added
    EXPECT_EQ(scout[0], sample.turn.fleets[0].waypoints[0]);
    EXPECT_EQ(scout[1], sample.orders.waypointOrders[0].waypoint);
    const std::vector<Waypoint>& miners = game->turn.fleets[1].waypoints;
    // A change replaces the waypoint in its place, so the count stays at two.
    ASSERT_EQ(miners.size(), 2u); // one changed
    EXPECT_EQ(miners[1].target, 5);
    // Deleting the added waypoint again.
    WaypointOrder removal;
    removal.kind = WaypointOrder::Kind::Delete;
    removal.fleet = 0;
    removal.index = 1;
    // Index 1 exists only once the first order has added it. The removal therefore has to stand
    // after the addition, and the orders have to be applied in the order of the list.
    sample.orders.waypointOrders.push_back(removal);
    Result<PlayerTurn> removed = combine(sample);
    ASSERT_TRUE(removed) << removed.reason();
    EXPECT_EQ(removed->turn.fleets[0].waypoints, sample.turn.fleets[0].waypoints);
}

TEST(PlayerTurn, OrdersOfAnEarlierTurnAreLeftOut) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    // One turn back is enough for the orders to be dropped without an error.
    sample.orders.header.turn = test::SampleTurn - 1;
    sample.orders.waypointOrders[0].fleet = 99; // would be refused if applied
    Result<PlayerTurn> game = combine(sample);
    ASSERT_TRUE(game) << game.reason();
    EXPECT_FALSE(game->orders);
    // Whole fleets are compared, so a single order applied by mistake would show.
    EXPECT_EQ(game->turn.fleets, sample.turn.fleets);
}

TEST(PlayerTurn, FilesThatDoNotBelongTogetherAreRefusedNamingTheFile) {
    struct Case {
        const char* what;
        void (*change)(test::TurnGameSample&);
        std::string reason;
    };
    // Planets and fleets count from 0 in the data and from 1 in the messages: with six planets the
    // ids are 0 to 5, so id 6 is refused as planet number 7, and fleet id 4 is called fleet 5.
    // Waypoint indexes are shown as they are. The miners have waypoints 0 and 1, so 2 is the first
    // beyond the list, and 0 is refused because it is the fleet's present place.
    const Case cases[] = {
        {"turn of another game", [](test::TurnGameSample& s) { s.turn.header.gameId += 1; },
         "Game.m1 is of another game than Game.xy"},
        {"history of another game", [](test::TurnGameSample& s) { s.history.header.gameId += 1; },
         "Game.h1 is of another game than Game.xy"},
        {"orders of another game", [](test::TurnGameSample& s) { s.orders.header.gameId += 1; },
         "Game.x1 is of another game than Game.xy"},
        {"another player's history", [](test::TurnGameSample& s) { s.history.header.player = 1; },
         "Game.h1 is another player's file than Game.m1"},
        {"history of a later year",
         [](test::TurnGameSample& s) { s.history.header.turn = test::SampleTurn + 1; },
         "Game.h1 is of a later year (2451) than Game.m1 (2450)"},
        {"planet beyond the universe", [](test::TurnGameSample& s) { s.turn.planets[2].id = 6; },
         "Game.m1: planet number 7 is beyond the 6 planets of Game.xy"},
        {"remembered planet beyond the universe",
         [](test::TurnGameSample& s) { s.history.planets[0].id = 2000; },
         "Game.h1: planet number 2001 is beyond the 6 planets of Game.xy"},
        {"fleet at a planet beyond the universe",
         [](test::TurnGameSample& s) { s.turn.fleets[0].planet = 6; },
         "Game.m1: planet number 7 is beyond the 6 planets of Game.xy"},
        {"order sending a fleet beyond the universe",
         [](test::TurnGameSample& s) { s.orders.waypointOrders[0].waypoint.target = 8; },
         "Game.x1: planet number 9 is beyond the 6 planets of Game.xy"},
        {"order for a fleet the turn does not hold",
         [](test::TurnGameSample& s) { s.orders.waypointOrders[1].fleet = 4; },
         "Game.x1: an order for waypoint 1 of fleet 5, which Game.m1 does not hold"},
        {"order for a waypoint beyond the list",
         [](test::TurnGameSample& s) { s.orders.waypointOrders[1].index = 2; },
         "Game.x1: an order for waypoint 2 of fleet 2, which Game.m1 does not hold"},
        {"order for where the fleet is now",
         [](test::TurnGameSample& s) { s.orders.waypointOrders[1].index = 0; },
         "Game.x1: an order for waypoint 0 of fleet 2, which Game.m1 does not hold"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh sample, so the one change it makes is the only thing
        // wrong.
        test::TurnGameSample sample = test::MakeTurnGameSample();
        c.change(sample);
        EXPECT_EQ(FailureOf(combine(sample).status()), c.reason) << c.what;
    }
}

// Gives each test an empty folder of its own in the system's temporary directory and removes it
// with its contents afterwards. Files are put there with write, which returns the path to read
// from.
class PlayerTurnFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name tells whose folder it is; the random number keeps test runs at the same
        // time out of each other's files.
        m_folder = std::filesystem::temp_directory_path() /
                   ("halvorn-player-turn-" + std::string(info->name()) + "-" +
                    std::to_string(std::random_device{}()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps the bytes as they are, where text mode would change line ends on
        // Windows. The stream closes when the function returns, so the file is complete before the
        // caller uses its path.
        std::ofstream out(m_folder / name, std::ios::binary);
        out << bytes;
        return (m_folder / name).string();
    }

    std::filesystem::path m_folder;
};

TEST_F(PlayerTurnFolder, FindsTheUniverseHistoryAndOrdersBesideTheTurnWhateverTheirCase) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    write("GAME.XY", test::WriteUniverseFile(sample.universe));
    write("game.H1", test::WriteHistoryFile(sample.history));
    write("Game.x1", test::WriteOrderFile(sample.orders));
    // Only the turn file's path is passed on. The other three are already in the folder and have
    // to be found by name, whatever their capitals.
    Result<PlayerTurn> game = ReadPlayerTurn(write("Game.m1", test::WriteTurnFile(sample.turn)));
    ASSERT_TRUE(game) << game.reason();
    // The names are kept as they are spelled on disk, not as derived from the turn file's name.
    EXPECT_EQ(game->names.universe, "GAME.XY");
    EXPECT_EQ(game->names.history, "game.H1");
    EXPECT_EQ(game->universe.planets, sample.universe.planets);
    ASSERT_TRUE(game->history);
    EXPECT_EQ(game->history->planets.size(), 3u);
    ASSERT_TRUE(game->orders);
    // The second waypoint comes from the order file, which shows that the orders were applied and
    // not just read.
    EXPECT_EQ(game->turn.fleets[0].waypoints.size(), 2u);
}

TEST_F(PlayerTurnFolder, HistoryAndOrdersMayBeMissingButNotTheUniverse) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    const std::string turn = write("Game.m1", test::WriteTurnFile(sample.turn));
    // The name in the message is worked out from the turn file's: Game.m1 leads to Game.xy.
    EXPECT_EQ(FailureOf(ReadPlayerTurn(turn).status()),
              "Game.m1 needs the universe file Game.xy beside it");
    // The universe file is the only thing added, and the same turn file can now be read.
    write("Game.xy", test::WriteUniverseFile(sample.universe));
    Result<PlayerTurn> game = ReadPlayerTurn(turn);
    ASSERT_TRUE(game) << game.reason();
    EXPECT_FALSE(game->history);
    EXPECT_FALSE(game->orders);
}

TEST_F(PlayerTurnFolder, RefusesTheHostsFileUnreadAndPassesOnTheReasonsOfTheOthers) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    // Not even a game file: refused for its name, before anything is read.
    EXPECT_EQ(FailureOf(ReadPlayerTurn(write("Game.HST", "anything")).status()),
              "Game.HST is the host's file of the whole game: Halvorn never reads it, only a "
              "player's own files");
    write("Game.xy", test::WriteUniverseFile(sample.universe));
    // A turn file under the history's name. A missing history is accepted, but one that is there
    // and cannot be read as a history stops the whole reading.
    write("Game.h1", test::WriteTurnFile(sample.turn));
    EXPECT_EQ(
        FailureOf(ReadPlayerTurn(write("Game.m1", test::WriteTurnFile(sample.turn))).status()),
        "Game.h1 is not a player's history file: it is a player's turn file");
    // Game.m7 was never written. The comparison ends at the colon and leaves the cause open. If
    // the reading succeeded, value_or would give an empty text, which does not start with these
    // words, and the test would fail.
    EXPECT_EQ(FailureOf(ReadPlayerTurn((m_folder / "Game.m7").string()).status())
                  .value_or("")
                  .rfind("Could not read Game.m7: ", 0),
              0u);
}

} // namespace
} // namespace halvorn
