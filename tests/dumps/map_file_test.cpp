/*
 * Gives map text in string literals to the two readers, ReadMapFile, whose result owns its names,
 * and ReadMapFileView, whose names point into the text. The early tests fix how lines, numbers and
 * names are read. The later ones cover what is told about the text as a whole: the kind of header,
 * the problem MapFileProblem words from it, and whether the text stops inside a line. The last
 * test holds the two readers to the same results.
 */
#include "dumps/map_file.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace halvorn {
namespace {

TEST(MapFile, ReadsPlanetLinesAfterTheHeader) {
    // Tabs, blanks and commas all separate fields, and a run such as a comma and a tab counts as
    // one separator. Lines may end in CR LF or LF alone, and the blank line gives no planet.
    MapFile map = ReadMapFile("#\tX\tY\tName\r\n"
                              "1\t1050\t1234\tKent\r\n"
                              "2 1100 1300   Nova, Minor  \r\n"
                              "\r\n"
                              "3,1400,1001,\tHome\n");
    ASSERT_EQ(map.planets.size(), 3u);
    EXPECT_EQ(map.planets[0].number, 1);
    EXPECT_EQ(map.planets[0].x, 1050);
    EXPECT_EQ(map.planets[0].y, 1234);
    EXPECT_EQ(map.planets[0].name, "Kent");
    // The name is the rest of the line: commas and trailing blanks stay.
    EXPECT_EQ(map.planets[1].name, "Nova, Minor  ");
    EXPECT_EQ(map.planets[2].name, "Home");
    EXPECT_EQ(map.lastX, 1400);
}

TEST(MapFile, KeepsTheLargestCoordinateOfAllLines) {
    // A small universe as the game writes it: numbered by X, yet a Y beyond the last X.
    MapFile map = ReadMapFile("#\tX\tY\tName\r\n"
                              "1\t1012\t1381\tTiger's Tail\r\n"
                              "2\t1140\t1007\t007\r\n"
                              "3\t1285\t1200\t555-1212\r\n");
    EXPECT_EQ(map.lastX, 1285);
    // 1381 is the Y of the first planet, larger than any X here, so the maximum has to be taken
    // over both axes and all lines.
    EXPECT_EQ(map.largestCoordinate, 1381);
    EXPECT_EQ(map.planets[0].name, "Tiger's Tail");
    EXPECT_EQ(ReadMapFile("#\tX\tY\tName\r\n").largestCoordinate, 0);
}

TEST(MapFile, HeaderOnlyOrEmptyGivesNoPlanets) {
    EXPECT_TRUE(ReadMapFile("#\tX\tY\tName\r\n").planets.empty());
    EXPECT_TRUE(ReadMapFile("").planets.empty());
    EXPECT_EQ(ReadMapFile("").lastX, 0);
}

// Unlike the fleet reader, which leaves out a row with a bad number, this one keeps the planet.
// "abc" becomes 0, 99999 stops at the 16-bit limit 32767, and the eleven-digit X at the 32-bit
// limit.
TEST(MapFile, NumbersThatDoNotReadBecomeZeroAndHugeOnesSaturate) {
    MapFile map = ReadMapFile("header\nabc\txyz\t12\tOdd\n99999\t99999999999\t-5\tBig\n");
    ASSERT_EQ(map.planets.size(), 2u);
    EXPECT_EQ(map.planets[0].number, 0);
    EXPECT_EQ(map.planets[0].x, 0);
    EXPECT_EQ(map.planets[0].y, 12);
    EXPECT_EQ(map.planets[1].number, 32767);
    EXPECT_EQ(map.planets[1].x, 2147483647);
    EXPECT_EQ(map.planets[1].y, -5);
}

// The first line has to be skipped as a whole line. Skipping only up to its comma would leave "
// made by the game" to be read as a planet.
TEST(MapFile, AHeaderWithACommaIsStillOneLine) {
    MapFile map = ReadMapFile("Map, made by the game\r\n1\t1010\t1020\tKent\r\n");
    ASSERT_EQ(map.planets.size(), 1u);
    EXPECT_EQ(map.planets[0].name, "Kent");
}

// Only a first line beginning with "#" is the game's map header; the planet and fleet dumps
// begin with a column name. The lines after any first line are read all the same.
TEST(MapFile, TellsWhetherTheFirstLineIsAMapHeader) {
    // An empty problem means the map can be used. Blanks or a UTF-8 byte order mark before the "#"
    // are passed over, but an empty first line is not: the proper header on the second line then
    // counts for nothing. Lines holding only blanks do not count as planets.
    const struct {
        const char* text;
        MapHeader header;
        const char* problem;
    } cases[] = {
        {"", MapHeader::Missing, "is empty"},
        {"#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n", MapHeader::Map, ""},
        {"  #\r\n1\t1100\t1100\tKent\r\n", MapHeader::Map, ""},
        {"\xEF\xBB\xBF#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n", MapHeader::Map, ""},
        {"#\tX\tY\tName\r\n", MapHeader::Map,
         "lists no planets: it holds no line after its header"},
        {"#\tX\tY\tName\r\n\r\n  \r\n", MapHeader::Map,
         "lists no planets: it holds no line after its header"},
        {"Planet Name\tOwner\tStarbase Type\r\nKent\t\t\r\n", MapHeader::Other,
         "is not a universe map: its first line is not the map's header (#, X, Y, Name)"},
        {"\r\n#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n", MapHeader::Other,
         "is not a universe map: its first line is not the map's header (#, X, Y, Name)"},
    };
    for (const auto& c : cases) {
        MapFile map = ReadMapFile(c.text);
        EXPECT_EQ(map.header, c.header) << c.text;
        EXPECT_EQ(MapFileProblem(map), c.problem) << c.text;
        // MapFileProblem takes the result of either reader and has to word the problem alike for
        // both.
        EXPECT_EQ(MapFileProblem(ReadMapFileView(c.text)), c.problem) << c.text;
    }
    EXPECT_EQ(ReadMapFile("Planet Name\tOwner\r\nKent\t\t\r\n").planets.size(), 1u);
}

// A map the game is still writing stops inside its last line.
TEST(MapFile, NoticesATextThatEndsInsideALine) {
    // The last line that is not blank decides. It counts as cut when its line end is missing or
    // only a CR, or when it lacks a field or its name, even with a line end or a blank line after
    // it. A nameless planet earlier on is no sign of a cut, because a complete line follows it.
    // Empty text is not cut either.
    const struct {
        const char* text;
        bool cut;
    } cases[] = {
        {"#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n", false},
        {"#\tX\tY\tName\n1\t1100\t1100\tKent\n\r\n", false},
        {"#\tX\tY\tName\r\n1\t1100\t1100\tKent", true},   // no line end
        {"#\tX\tY\tName\r\n1\t1100\t1100\tKent\r", true}, // half a line end
        {"#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n2\t1200\t1200\t\r\n", true},
        {"#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n2\t1200\r\n", true},
        {"#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n2\r\n\r\n", true},
        {"#\tX\tY\tName\r\n1\t1100\t1100\t\r\n2\t1200\t1200\tNova\r\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadMapFile(c.text).endsInsideLine, c.cut) << c.text;
        EXPECT_EQ(ReadMapFileView(c.text).endsInsideLine, c.cut) << c.text;
    }
}

// The view reads every line as the copying reader does, its names pointing into the text.
TEST(MapFile, ViewsReadWhatCopiesRead) {
    // The samples include numbers that do not read, a last line without its end, a header alone
    // and no text at all, so the readers are compared on odd input too.
    const std::string texts[] = {
        "#\tX\tY\tName\r\n1\t1050\t1234\tKent\r\n2 1100 1300   Nova, Minor  \r\n"
        "\r\n3,1400,1001,\tHome\n",
        "header\nabc\txyz\t12\tOdd\n99999\t99999999999\t-5\tBig", "#\tX\tY\tName\r\n", "",
        "only a header"};
    for (const std::string& text : texts) {
        const MapFile copied = ReadMapFile(text);
        const MapFileView viewed = ReadMapFileView(text);
        EXPECT_EQ(viewed.lastX, copied.lastX) << text;
        EXPECT_EQ(viewed.largestCoordinate, copied.largestCoordinate) << text;
        // Stops the test on a mismatch, since the loop below indexes both lists by the same count.
        ASSERT_EQ(viewed.planets.size(), copied.planets.size()) << text;
        for (std::size_t i = 0; i < copied.planets.size(); ++i) {
            const MapPlanetOf<std::string_view>& planet = viewed.planets[i];
            EXPECT_EQ(planet.number, copied.planets[i].number) << text;
            EXPECT_EQ(planet.x, copied.planets[i].x) << text;
            EXPECT_EQ(planet.y, copied.planets[i].y) << text;
            EXPECT_EQ(planet.name, copied.planets[i].name) << text;
            // Equal characters are not enough: a name pointing into a temporary copy could compare
            // equal and still dangle. Both ends of the name must lie within the text passed in.
            EXPECT_TRUE(planet.name.data() >= text.data() &&
                        planet.name.data() + planet.name.size() <= text.data() + text.size());
        }
    }
}

} // namespace
} // namespace halvorn
