/*
 * Holds the streamed JSON output of the tables to a reference that the JSON library builds whole
 * in memory. DocumentJson and its helpers assemble the expected text from the same ProgramState
 * and MainWindowState that WriteTablesJson streams, and the table tests compare the two byte for
 * byte, on generated games and on hand-made edge values. The JsonStream tests drive the writer
 * directly and compare it with the library's dump(2). A change of the output format therefore has
 * to be made in the streaming code and in this reference alike.
 */
#include "analysis/habitability.h"
#include "cli/cell_json.h"
#include "cli/json_stream.h"
#include "cli/tables_command.h"
#include "common/generated_game.h"
#include "common/temporary_folder.h"
#include "model/encoding.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>

namespace halvorn {
namespace {

// The tables as one document built whole by the library, the way the batch tool printed them
// before it wrote them as a stream.

Json estimatedHab(const ProgramState& program, const MainWindowState& window,
                  const PlanetRow& planet) {
    double g = planet[col::Grav].Val();
    // Null means no estimate, while an empty array means there are no races. In a newer format
    // with g = 1 and 4 races, the array holds four numbers, race r at index r - 1.
    if (program.ReportFormat == FormatOldReport || g <= 0)
        return nullptr;
    Json values = Json::array();
    for (int r = 1; r <= window.RaceCount; ++r)
        values.push_back(HabEstimate(g, planet[col::Temp].Val(), planet[col::Rad].Val(),
                                     RaceHabRanges(program.races, r)));
    return values;
}

// The conversion has to come before the dump, because the library throws on a string that is not
// valid UTF-8, such as a lone \xe9.
Json textOrNull(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(Windows1252ToUtf8(text));
}

// Tests whether the optional holds a value, not the value itself, so a held 0 goes out as 0 and
// not as null.
Json numberOrNull(const std::optional<int32_t>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// A raceIndex of 0 goes out as null, while plain numbers such as X, Ships and Fuel go out as they
// are, zero or negative.
Json fleetsJson(const FleetTable& table) {
    Json fleets = Json::array();
    for (const FleetRow& f : table)
        fleets.push_back(Json{{"Name", textOrNull(f.name)},
                              {"Owner", textOrNull(f.owner)},
                              {"RaceIndex", f.raceIndex ? Json(f.raceIndex) : Json(nullptr)},
                              {"X", f.x},
                              {"Y", f.y},
                              {"Planet", textOrNull(f.planet)},
                              {"Destination", textOrNull(f.destination)},
                              {"DestX", numberOrNull(f.destX)},
                              {"DestY", numberOrNull(f.destY)},
                              {"BattlePlan", textOrNull(f.battlePlan)},
                              {"Ships", f.ships},
                              {"Iron", f.iron},
                              {"Bora", f.bora},
                              {"Germ", f.germ},
                              {"Colonists", f.colonists},
                              {"Fuel", f.fuel},
                              {"Warp", numberOrNull(f.warp)}});
    return fleets;
}

std::string DocumentJson(const ProgramState& program, const MainWindowState& window) {
    Json doc = Json::object();
    doc["ReportFormat"] = program.ReportFormat;
    doc["OwnRace"] = program.OwnRace;
    doc["GameYear"] = program.GameYear;
    // An empty race name stays an empty string, unlike the fleets' texts, since it does not pass
    // through textOrNull.
    doc["OwnRaceName"] = Windows1252ToUtf8(window.OwnRaceName);
    doc["MapExtent"] = window.view.MapExtent;
    doc["MapScale"] = NumberJson(window.view.MapScale);
    doc["GridCell"] = NumberJson(window.view.GridCell);
    doc["GridCount"] = window.view.GridCount;
    // PlanetCount is copied from its field and has no say in how many rows are written below,
    // whereas RaceCount also bounds the races and the EstHab arrays.
    doc["PlanetCount"] = window.PlanetCount;
    doc["RaceCount"] = window.RaceCount;
    Json planets = Json::array();
    for (const PlanetRow& planet : window.planets) {
        Json object = Json::object();
        for (int c = 1; c <= col::Count; ++c)
            if (c != col::Unused26)
                object[col::name(c)] = CellJson(planet[c]);
        object["EstHab"] = estimatedHab(program, window, planet);
        planets.push_back(object);
    }
    doc["planets"] = std::move(planets);
    Json races = Json::array();
    for (int r = 1; r <= window.RaceCount; ++r) {
        Json object = Json::object();
        // The race table takes the field first and the race second, both counted from 1.
        for (int f = 1; f <= field::Count; ++f)
            object[field::name(f)] = CellJson(program.races(f, r));
        races.push_back(object);
    }
    doc["races"] = std::move(races);
    doc["fleets"] = fleetsJson(window.fleets);
    // dump(2) ends without a line break. The JsonStream tests expect none either, so the final
    // newline is the table writer's to add.
    return doc.dump(2) + "\n";
}

class TablesJsonOnGeneratedGames : public testing::TestWithParam<test::GeneratedGameShape> {};

TEST_P(TablesJsonOnGeneratedGames, StreamIsTheDocumentByteForByte) {
    ProgramState program;
    MainWindowState window;
    {
        // All that the writers need must be in program and window by the end of this block, as the
        // folder object is destroyed before they run.
        test::TemporaryFolder folder{"halvorn-json"};
        test::LoadGeneratedGame(folder.path(), GetParam(), program, window);
    }
    std::ostringstream streamed;
    WriteTablesJson(program, window, streamed);
    EXPECT_EQ(streamed.str(), DocumentJson(program, window));
    EXPECT_EQ(TablesJson(program, window), streamed.str());
}

INSTANTIATE_TEST_SUITE_P(GeneratedGames, TablesJsonOnGeneratedGames,
                         testing::Values(test::GeneratedGameShape{30, 4, 400, 1},
                                         test::GeneratedGameShape{300, 8, 1000, 5, false},
                                         test::GeneratedGameShape{945, 16, 1600, 2},
                                         test::GeneratedGameShape{1200, 3, 5000, 9}));

// Cells of every kind, texts with every character the library escapes and Windows-1252 letters,
// fractions and numbers beyond 2^53, no races, and the old report format.
TEST(TablesJson, EdgeCellsAsTheDocumentWritesThem) {
    ProgramState program;
    MainWindowState window;
    program.ReportFormat = FormatOldReport;
    // Neither 10000 / 3 nor 0.1 has an exact binary form, so both writers must settle on the same
    // digits.
    window.view.MapScale = 10000.0 / 3;
    window.view.GridCell = 0.1;
    window.OwnRaceName = "Qu\"ote\\s \x01\x1f\x7f \xe9\x80\x81";
    const std::string texts[] = {"", "plain", "tab\there", "cr\rlf\n", "\b\f", "\x9f\xff"};
    const double numbers[] = {
        0, -0.0, 1, -7, 0.5, -2.75, 1e20, -1e17, 1e-7, 123.456, 9007199254740992.0, 3.0e15, NAN};
    for (int p = 0; p < 8; ++p) {
        PlanetRow planet;
        for (int c = 1; c <= col::Count; ++c) {
            // c * 3 adds nothing modulo 3, so the kind depends on the planet alone: planets 0, 3
            // and 6 hold texts, 1, 4 and 7 hold numbers, and 2 and 5 keep their default cells. The
            // value still changes with the column: in planet 1, column 1 takes numbers[6], 1e20,
            // and column 7 takes numbers[12], NAN.
            int pick = (p * 7 + c * 3) % 3;
            if (pick == 0)
                planet[c] = Cell::text(texts[(p + c) % 6]);
            else if (pick == 1)
                planet[c] = Cell::dbl(numbers[(p * 5 + c) % 13]);
        }
        window.planets.push_back(planet);
    }
    window.PlanetCount = static_cast<int32_t>(window.planets.size());
    // This fleet sets each text and each optional number that fleetsJson can turn into null; the
    // second one sets nothing but its fuel.
    FleetRow known;
    known.name = "Qu\"ote \xe9 #1";
    known.owner = "Qu\"ote";
    known.raceIndex = 3;
    known.x = -5;
    known.y = 2147483647;
    known.planet = "tab\there";
    known.destination = "Space (1, 2)";
    known.destX = 1;
    known.destY = -2;
    known.battlePlan = "\x9f";
    known.ships = 7;
    known.colonists = 1200;
    known.warp = 9;
    FleetRow unknown;
    unknown.fuel = -1;
    window.fleets = {known, unknown};
    std::ostringstream streamed;
    WriteTablesJson(program, window, streamed);
    EXPECT_EQ(streamed.str(), DocumentJson(program, window));
    // With no rows left, both arrays must still be written, as empty ones. PlanetCount is cleared
    // separately because DocumentJson reads the field and does not count the rows.
    window.planets.clear();
    window.PlanetCount = 0;
    window.fleets.clear();
    std::ostringstream empty;
    WriteTablesJson(program, window, empty);
    EXPECT_EQ(empty.str(), DocumentJson(program, window));
}

TEST(JsonStream, NestedEmptyAndFullContainers) {
    std::ostringstream out;
    {
        // The writer buffers and is given no flush call, so its block must end before out is read;
        // by then the last bytes have to be there.
        JsonStream json(out);
        json.beginArray();
        json.beginObject();
        json.endObject();
        json.beginArray();
        json.endArray();
        json.beginObject();
        json.key("a");
        json.beginArray();
        json.number(int64_t{1});
        json.null();
        json.endArray();
        json.endObject();
        json.endArray();
    }
    // The library reads a braced list of pairs that start with a string as an object, so the last
    // element is {"a": [1, null]}, while {1, nullptr} stays an array.
    Json expected = Json::array({Json::object(), Json::array(), {{"a", {1, nullptr}}}});
    EXPECT_EQ(out.str(), expected.dump(2));
}

// Texts longer than the stream's buffer, with and without characters to escape or convert,
// between many short values, so that pieces end at every kind of buffer boundary.
TEST(JsonStream, LongTextsAcrossTheBuffer) {
    std::string escapes;
    for (int n = 0; n < 40000; ++n)
        escapes += "q\"b\\\x01";
    // The first two lengths lie on either side of 2^17. The last text grows when converted: 70000
    // letters of two UTF-8 bytes and a euro sign of three make 140003 bytes.
    const std::string texts1252[] = {std::string(131071, 'a'), std::string(131072, 'b'),
                                     std::string(300000, 'c'), escapes,
                                     std::string(70000, '\xe9') + "\x80"};
    std::ostringstream out;
    Json expected = Json::array();
    {
        JsonStream json(out);
        json.beginArray();
        for (int round = 0; round < 3; ++round) {
            for (const std::string& text : texts1252) {
                json.text1252(text);
                expected.push_back(Windows1252ToUtf8(text));
                json.number(int64_t{round});
                expected.push_back(round);
                // The cuts are 0, 7 and 14 bytes long, so the first is an empty text, which is
                // written as "" and not as null. text takes its bytes as UTF-8 already, hence no
                // conversion on the expected side.
                json.text(escapes.substr(0, static_cast<std::size_t>(round) * 7));
                expected.push_back(escapes.substr(0, static_cast<std::size_t>(round) * 7));
            }
        }
        json.endArray();
    }
    EXPECT_EQ(out.str(), expected.dump(2));
}

// Deeper than any table, each level holding a member, a value and the next level.
TEST(JsonStream, DeepNesting) {
    std::ostringstream out;
    Json expected = 1;
    // Each level opens an array and an object, so 300 containers are open at the innermost value
    // and its line is indented by 600 spaces.
    constexpr int Depth = 150;
    {
        JsonStream json(out);
        for (int level = 0; level < Depth; ++level) {
            json.beginArray();
            json.null();
            json.beginObject();
            json.key("k");
        }
        json.number(int64_t{1});
        for (int level = 0; level < Depth; ++level) {
            json.endObject();
            json.endArray();
            // The expected value grows from the inside out, as the containers close: first [null,
            // {"k": 1}], which the next pass wraps as the "k" of another level.
            expected = Json::array({nullptr, Json::object({{"k", expected}})});
        }
    }
    EXPECT_EQ(out.str(), expected.dump(2));
}

} // namespace
} // namespace halvorn
