/*
 * Checks the planet dump made of a combined turn: its exact text, its rows as separate fields, and
 * the refusal of a map that does not fit the turn. The map comes from the sample universe, written
 * as text and read back, so map and turn agree unless a test edits that text. Tests that need
 * another game change the combined one before making rows.
 */
#include "testing/turn_game_sample.h"
#include "tests/common/outcome.h"
#include "turnfiles/planet_dump.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// Combines the full sample with its history and orders. The caller gets its own copy and may
// change it, for instance by dropping the history.
PlayerTurn sampleGame() {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    Result<PlayerTurn> game = CombineTurnFiles(TurnFileNames{}, sample.universe, sample.turn,
                                               sample.history, sample.orders);
    EXPECT_TRUE(game) << game.reason();
    return *std::move(game);
}

// Puts tabs between the fields, none after the last, and ends the row with a carriage return and
// line feed. Empty fields keep their tabs: "a", "", "b" gives a, two tabs, b, so later columns
// stay in place.
std::string tabs(std::initializer_list<const char*> fields) {
    std::string row;
    bool first = true;
    for (const char* field : fields) {
        row += (first ? "" : "\t") + std::string(field);
        first = false;
    }
    return row + "\r\n";
}

TEST(PlanetDump, MakesTheRowsOfTheTurnAndTheHistoryInPlanetOrder) {
    PlayerTurn game = sampleGame();
    MapFile map = ReadMapFile(test::SampleMapText(game.universe));
    Result<std::string> text = MakePlanetDumpText(game, map, "Game.map");
    ASSERT_TRUE(text) << text.reason();
    // The heading names twenty columns, so Resources has index 19. Report Age is the turn's year
    // less the report's: 2450 - 2445 = 5 for the remembered planet, and 0 for those in the turn
    // file.
    const std::string expected =
        "Planet Name\tOwner\tStarbase Type\tReport Age\tPopulation\tValue\tProduction "
        "Queue\tMines\tFactories\tDef %\tS Iron\tS Bora\tS Germ\tIron MR\tBora MR\tGerm MR\tIron "
        "MC\tBora MC\tGerm MC\tResources\r\n" +
        // The homeworld: concentration 15 mines as 30; its starbase named from its designs.
        tabs({"Alpha", "Tester", "Starbase", "0",    "1127700", "96%",   "*\"   1Mines",
              "1168",  "1127",   "21.56%",   "9472", "9465",    "70000", "420",
              "560",   "981",    "15",       "40",   "70",      "2480"}) +
        // Remembered from 2445, nobody's, outside the range on two axes.
        tabs(
            {"Tiger's Tail", "",   "",   "5", "", "-20%", "", "", "", "", "0", "0", "0", "", "", "",
             "100",          "80", "60", ""}) +
        tabs({"007", "Tester", "",     "0",    "825100", "96%",   "*\"   1Mines",
              "523", "509",    "0.0%", "9472", "9465",   "70000", "332",
              "332", "332",    "53",   "53",   "53",     "1436"}) +
        // Seen this turn: the turn file's report replaces the history's older one.
        tabs({"Dive", "",  "",  "0", "", "-5%", "",    "",   "",   "",
              "0",    "0", "0", "",  "", "",    "100", "80", "60", ""}) +
        // The other player's: its race and starbase names, the population estimate.
        tabs({"Basket Case", "Rival", "Fortress", "0", "123200", "87%", "",    "",   "",   "",
              "0",           "0",     "0",        "",  "",       "",    "100", "80", "60", ""}) +
        // Surface minerals known without an owner: remote mining.
        tabs({"Zed", "",  "",     "2",  "",   "93%", "",    "",   "",   "",
              "120", "0", "3000", "-1", "-1", "-1",  "100", "80", "60", ""});
    EXPECT_EQ(*text, expected);
}

TEST(PlanetDump, RowsAreTheTextsFieldsAndShortLinesEndInEmptyFields) {
    PlayerTurn game = sampleGame();
    MapFile map = ReadMapFile(test::SampleMapText(game.universe));
    Result<std::vector<PlanetDumpRow>> rows = MakePlanetDumpRows(game, map, "Game.map");
    ASSERT_TRUE(rows) << rows.reason();
    ASSERT_EQ(rows->size(), 6u);
    // Row 4 is Basket Case, the rival's planet. Its resources are not known, so the last field is
    // empty but still there to be read.
    EXPECT_EQ((*rows)[4][1], "Rival");
    EXPECT_EQ((*rows)[4][19], "");
    EXPECT_EQ((*rows)[0][19], "2480");
    // The first line is taken as the heading and gives no row. The second has just two fields, yet
    // index 2 can be read and is empty.
    std::vector<PlanetDumpRow> split = SplitPlanetDump("header\r\nName\tOwner\r\n");
    ASSERT_EQ(split.size(), 1u);
    EXPECT_EQ(split[0][1], "Owner");
    EXPECT_EQ(split[0][2], "");
}

TEST(PlanetDump, WithoutHistoryOnlyTheTurnsPlanetsAreListed) {
    PlayerTurn game = sampleGame();
    // Tiger's Tail and Zed are known from the history alone and drop out. Dive stays, because the
    // turn reports it too.
    game.history.reset();
    Result<std::vector<PlanetDumpRow>> rows =
        MakePlanetDumpRows(game, ReadMapFile(test::SampleMapText(game.universe)), "Game.map");
    ASSERT_TRUE(rows) << rows.reason();
    std::vector<std::string> names;
    for (const PlanetDumpRow& row : *rows)
        names.push_back(row[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "007", "Dive", "Basket Case"}));
}

TEST(PlanetDump, RefusesAUniverseDumpThatIsNotTheTurnsUniverse) {
    PlayerTurn game = sampleGame();
    // Another name than the default shows that the message quotes the game's own names. The map's
    // name is quoted as passed in, capitals included.
    game.names.turn = "Game.m3";
    const std::string good = test::SampleMapText(game.universe);
    struct Case {
        const char* what;
        std::string text;
    };
    std::string otherY = good;
    // One unit of difference is enough. The replacement has the same length, so the rest of the
    // text stays as it was.
    otherY.replace(otherY.find("1300"), 4, "1301");
    // Cuts the text at the last 6 that is followed by a tab, where the line of the sixth planet
    // starts.
    std::string lastCut = good.substr(0, good.rfind("6\t"));
    std::string renumbered = good;
    // The line break in the search ties it to the start of a line, so the planet's number is
    // replaced and not a coordinate. The positions still fit; the number alone must lead to the
    // refusal.
    renumbered.replace(renumbered.find("\n2\t"), 3, "\n9\t");
    const Case cases[] = {
        {"a Y differs", otherY},
        {"a planet fewer", lastCut},
        {"a planet more", good + "7\t1400\t1000\tExtra\r\n"},
        {"numbers out of order", renumbered},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            test::FailureOf(MakePlanetDumpRows(game, ReadMapFile(c.text), "GAME.MAP").status()),
            "GAME.MAP is not the universe of Game.m3")
            << c.what;
}

} // namespace
} // namespace halvorn
