/*
 * Checks how a game's map and player reports become the planet and race tables, and what stays
 * when that fails. The first tests fill tables by hand and call the scoring and race functions
 * directly. The rest write or copy game files into a temporary folder, pass them through the file
 * dialog's two steps into the program state, and let GenerateUniverse read them into the window
 * state. Selection and loaded game are separate: a new choice changes the program state at once,
 * while the window keeps its old game until a generation succeeds. Several tests use that gap by
 * changing files between the two.
 */
#include "common/sample_game.h"
#include "generation/generate.h"
#include "generation/selection.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// A null argument leaves the cell unset, which the score treats differently from a cell holding an
// empty text or "Unknown".
PlanetRow planetWith(const char* population, const char* starbase, const char* resources) {
    PlanetRow p;
    if (population)
        p[col::Population] = Cell::text(population);
    if (starbase)
        p[col::Starbase] = Cell::text(starbase);
    if (resources)
        p[col::Resources] = Cell::text(resources);
    return p;
}

// The score adds a population part, a starbase part and a resource part. The first row gives 1 for
// 130000 people, 3 for the Fort and 95 / 30 = 3.17 -> 3, together 7. Where the resources are zero,
// empty or unknown, the last part comes from the population instead: 2400000 / 500 = 4800, and
// 4800 / 30 = 160. In the third row the 3 comes from the starbase part alone, as an unset starbase
// is not the text "None".
TEST(Generation, PlanetScoreCases) {
    struct Case {
        const char* population;
        const char* starbase;
        const char* resources;
        int32_t score;
    } cases[] = {
        {"130000", "Fort", "95", 7},       // a 1, b 3, c 3
        {"2400000", "None", "0", 6 + 160}, // a capped at 6, t = 4800
        {nullptr, nullptr, nullptr, 3},    // never reported: empty starbase is not "None"
        {"Uninhabited", "None", "Unknown", 0},
        {"250000", "None", "", 2 + 17},      // 2.5 -> 2, 500 / 30 = 16.67 -> 17
        {"45000", "None", "Unknown", 0 + 3}, // 0.45 -> 0, 90 / 30 = 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanetScore(planetWith(c.population, c.starbase, c.resources)), c.score)
            << (c.population ? c.population : "(none)");
}

// ListRaces numbers the owners from 1 in the order the planets first name them and writes that
// number into the planets. ComputeRaceTotals then adds up the planets by this number, so it has to
// run second. The unowned planet 0 gets index 0, and its 900000 people appear in no total checked
// here.
TEST(Generation, RaceListIndexAndTotals) {
    PlanetTable planets(5);
    const char* owners[] = {"", "Orcs", "orcs", "Orcs", "Orcs "};
    const char* populations[] = {"900000", "250000", "1000", "245000", "100000"};
    for (int i = 0; i < 5; ++i) {
        planets[i][col::Owner] = Cell::text(owners[i]);
        planets[i][col::Population] = Cell::text(populations[i]);
        // Just the two "Orcs" planets have a known iron store, 1500 and 2000. Their sum of 3500 is
        // expected as 3.5 below, so the total is in thousands.
        planets[i][col::StoredIron] = Cell::text(i == 1 ? "1500" : i == 3 ? "2000" : "Unknown");
        planets[i][col::Mines] = Cell::text("10");
    }
    RaceTable races;
    int32_t raceCount = 0;
    EXPECT_TRUE(ListRaces(planets, races, raceCount).empty());
    ComputeRaceTotals(planets, races, raceCount);
    ASSERT_EQ(raceCount, 3); // letter case and blanks make different races
    EXPECT_EQ(races(field::RaceName, 1).textForm(), "Orcs");
    EXPECT_EQ(races(field::RaceName, 2).textForm(), "orcs");
    EXPECT_EQ(races(field::RaceName, 3).textForm(), "Orcs ");
    EXPECT_EQ(planets[0][col::RaceIndex].Val(), 0);
    EXPECT_EQ(planets[3][col::RaceIndex].Val(), 1);
    EXPECT_EQ(planets[4][col::RaceIndex].Val(), 3);
    EXPECT_EQ(races(field::TotalPlanets, 1).Val(), 2);
    EXPECT_EQ(races(field::MajorPlanets, 1).Val(), 1); // 245000 is not above 245000
    EXPECT_EQ(races(field::TotalPopulation, 1).Val(), 495000);
    EXPECT_EQ(races(field::TotalMines, 1).Val(), 20);
    EXPECT_DOUBLE_EQ(races(field::TotalIron, 1).Val(), 3.5);
    // No planet here has a gravity or temperature, so the range fields still hold their start
    // values. The minimum starts high and the maximum low, so that the first real value replaces
    // both.
    EXPECT_EQ(races(field::MinGrav, 1).Val(), 8);
    EXPECT_EQ(races(field::MaxTemp, 1).Val(), -200);
    // Territory is no part of these totals and stays unset after both calls.
    EXPECT_FALSE(races(field::Territory, 1).isSet());
}

// The race table takes 16 owners. Further names come back from ListRaces in planet order, so that
// the caller can report them. Their planets get race index 0, the same as unowned ones, but keep
// the owner's name, so an index of 0 alone does not prove that a planet is unowned.
TEST(Generation, OwnersBeyondSixteenAreLeftOutOfTheRaceList) {
    PlanetTable planets(18);
    for (int i = 0; i < 18; ++i)
        planets[i][col::Owner] = Cell::text("Race" + std::to_string(i));
    RaceTable races;
    int32_t raceCount = 0;
    std::vector<std::string> extra = ListRaces(planets, races, raceCount);
    EXPECT_EQ(raceCount, 16);
    EXPECT_EQ(extra, (std::vector<std::string>{"Race16", "Race17"}));
    EXPECT_EQ(planets[15][col::RaceIndex].Val(), 16);
    EXPECT_EQ(planets[16][col::RaceIndex].Val(), 0);
    EXPECT_EQ(planets[17][col::Owner].textForm(), "Race17");
}

// Gives each test an empty game folder and fresh program, window and dialog states. A test puts
// files into the folder, calls select() to carry the choice into the program state and then runs
// GenerateUniverse on program and window.
class GameFolderTest : public ::testing::Test {
  protected:
    test::TemporaryFolder temporary{"halvorn-generate"};
    // Members are initialised in the order they are declared, so this has to stay below the
    // temporary folder whose path it reads.
    const fs::path folder = temporary.path();
    ProgramState program;
    MainWindowState window;
    FileDialogState dialog;
    // Binary mode keeps the CR LF in the texts as written on every platform. The stream is a
    // temporary that closes at the end of the statement, so the file is complete when the next
    // call reads it.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // Also used to put a sample's files back after a test has overwritten some of them.
    void copySample(const std::string& sample) { test::CopySample(sample, folder); }
    // Runs both dialog steps and expects no problem from either: ChooseMapFile answers with an
    // empty text, ConfirmSelection with an empty list. The ASSERT macros leave just this function
    // when they fail, so the calling test goes on with whatever state was reached.
    void select(const std::string& gameYear = "") {
        dialog.gameYearText = gameYear;
        ASSERT_EQ(ChooseMapFile(program, dialog, folder.string(), "Game.map"), "");
        ASSERT_TRUE(ConfirmSelection(program, dialog).empty());
    }
};

// Follows three planets from the file texts to the window: Home from the player's own report, Kent
// from two reports that must be merged, and Far, which no report mentions.
TEST_F(GameFolderTest, SmallGameEndToEnd) {
    write("Game.map", "#\tX\tY\tName\r\n"
                      "1\t1100\t1200\tHome\r\n"
                      "2\t1200\t1300\tKent\r\n"
                      "3\t1400\t1350\tFar\r\n");
    // The literals are split after \xB0 because a C that followed directly would be read as a
    // further hex digit of the escape. Kent's row here is two years old and has no population, but
    // a value of 12%.
    write("Game.P1", "Planet\tOwner\r\n"
                     "Home\tHumans\tSpace Dock\t0\t130000\t45%\tQ\t10\t10\t0%\t1\t2\t3\t1\t1\t1\t"
                     "50\t50\t50\t95\t1.00g\t20\xB0"
                     "C\t50mR\t1.00g\t20\xB0"
                     "C\t50mR\t60%\t\t"
                     "100\t50\t\t\t\t300\t\r\n"
                     "Kent\tOrcs\t\t2\t\t12%\r\n");
    // This row on Kent has age 0 against 2 in the first report, so its population and age win. Its
    // sixth field is empty and must not wipe out the 12% from the older row. The -1 in the second
    // last field is expected as a GateRange of 10000.
    write("Game.P2", "Planet\tOwner\r\n"
                     "Kent\tOrcs\t\t0\t20000\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t2.00g\t0\xB0"
                     "C\t"
                     "10mR\t\t\t\t\t\t\t\t\t\t\t-1\t\r\n");
    select("2420");
    GenerationResult result = GenerateUniverse(program, window);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(window.PlanetCount, 3);
    EXPECT_EQ(window.view.MapExtent, 1500);
    EXPECT_EQ(window.RaceCount, 2);
    EXPECT_EQ(window.OwnRaceName, "Humans");
    const PlanetRow& home = window.planets[0];
    // Home lies at 1100, 1200 in the map file. The expected position is 1100 - 1000 = 100 across
    // and 1500 - 1200 = 300 down, with 1500 being the map extent, so the vertical axis is turned
    // over.
    EXPECT_EQ(home[col::MapX].Val(), 100);
    EXPECT_EQ(home[col::MapY].Val(), 300);
    EXPECT_EQ(home[col::Score].Val(), 7);
    const PlanetRow& kent = window.planets[1];
    EXPECT_EQ(kent[col::Owner].textForm(), "Orcs");
    EXPECT_EQ(kent[col::AgeText].textForm(), "Current");
    EXPECT_EQ(kent[col::Population].textForm(), "20000");
    EXPECT_EQ(kent[col::GateRange].Val(), 10000);
    EXPECT_EQ(kent[col::Hab].Val(), 12); // the own report's value stays
    // Far has a line in the map but none in a report. It still gets a row, with race index 0 and
    // the score of 3 that a planet with an unset starbase receives.
    EXPECT_EQ(window.planets[2][col::RaceIndex].Val(), 0);
    EXPECT_EQ(window.planets[2][col::Score].Val(), 3);
    EXPECT_EQ(program.RaceColours[1], (Rgb{255, 0, 0}));
    EXPECT_EQ(window.PlotBox, "");
}

// Loads a whole sample and checks rules that hold across its planets, besides a few fixed counts.
// No year is typed here.
TEST_F(GameFolderTest, SampleGameLoads) {
    copySample("sample");
    select();
    GenerationResult result = GenerateUniverse(program, window);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(window.PlanetCount, 30);
    EXPECT_EQ(window.RaceCount, 4);
    EXPECT_EQ(window.OwnRaceName, "Humanoids");
    EXPECT_EQ(window.view.GridCount, 650);
    for (const PlanetRow& p : window.planets) {
        // The index written into the planet must lead back to the race row with the same name as
        // its owner. A shift by one between the two tables would show up here.
        int r = static_cast<int>(p[col::RaceIndex].Val());
        // Braces: GoogleTest's macros hold an if of their own.
        if (p[col::Owner].isSet()) {
            EXPECT_EQ(program.races(field::RaceName, r).textForm(), p[col::Owner].textForm());
        }
        // A set SOI is either 0 or lies from 5 to 100; values from 1 to 4 would mean that the
        // lower limit was not applied.
        if (p[col::SOI].isSet()) {
            EXPECT_TRUE(p[col::SOI].Val() == 0 ||
                        (p[col::SOI].Val() >= 5 && p[col::SOI].Val() <= 100));
        }
    }
}

// Planets of this report format carry no gravity, so the races' ranges are never narrowed or
// widened. The start values have the minimum above the maximum, such as 8 and 0.12, and must come
// through the generation unchanged.
TEST_F(GameFolderTest, OldReportGameKeepsStartRangesAndCellCounts) {
    copySample("sample-old");
    select();
    GenerationResult result = GenerateUniverse(program, window);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(program.ReportFormat, FormatOldReport);
    ASSERT_GE(window.RaceCount, 2);
    double cells = 0;
    for (int r = 1; r <= window.RaceCount; ++r) {
        EXPECT_EQ(program.races(field::MinGrav, r).Val(), 8);
        EXPECT_EQ(program.races(field::MaxGrav, r).Val(), 0.12);
        EXPECT_EQ(program.races(field::MinTemp, r).Val(), 200);
        EXPECT_EQ(program.races(field::MaxTemp, r).Val(), -200);
        EXPECT_EQ(program.races(field::MinRad, r).Val(), 100);
        EXPECT_EQ(program.races(field::MaxRad, r).Val(), 0);
        cells += program.races(field::Territory, r).Val();
    }
    // The grid has one more point than GridCount on a side. A GridCount of 650, for example, would
    // allow at most 651 * 651 = 423801 cells for all races together.
    int side = window.view.GridCount + 1;
    EXPECT_GT(cells, 0);
    EXPECT_LE(cells, side * side); // counts of grid cells, not areas
    for (const PlanetRow& p : window.planets)
        EXPECT_FALSE(p[col::Grav].isSet());
}

// A generation that fails half way must leave window and program as they were. The test loads a
// game, takes copies, removes a report and generates again from the unchanged selection.
TEST_F(GameFolderTest, AFailedGenerationKeepsThePreviousGame) {
    copySample("sample");
    select();
    ASSERT_TRUE(GenerateUniverse(program, window).ok);
    MainWindowState before = window;
    // The races live in the program state, not in the window, so the copy of the window does not
    // cover them.
    RaceTable racesBefore = program.races;
    // Changed after the first generation, so that a failed run that set the colours anew would be
    // noticed.
    program.RaceColours[1] = Rgb{1, 2, 3};

    // remove() returns false for a file that was not there, so the assertion also makes sure that
    // the sample has this report and that the selection still points to it.
    ASSERT_TRUE(fs::remove(folder / "Game.p3"));
    GenerationResult result = GenerateUniverse(program, window);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find((folder / "Game.p3").string()), std::string::npos) << result.error;
    EXPECT_EQ(window.PlanetCount, before.PlanetCount);
    EXPECT_EQ(window.OwnRaceName, before.OwnRaceName);
    EXPECT_EQ(window.borderGrid, before.borderGrid);
    for (int r = 1; r <= window.RaceCount; ++r)
        EXPECT_EQ(program.races(field::Territory, r).Val(), racesBefore(field::Territory, r).Val());
    EXPECT_EQ(program.RaceColours[1], (Rgb{1, 2, 3}));
}

// The window's loaded game holds its own format, folder, year and annotation path. Code that works
// on the loaded game has to take them from there, because the program state may already describe
// another choice.
TEST_F(GameFolderTest, TheLoadedGameKeepsTheSelectionItWasBuiltFrom) {
    copySample("sample");
    select("2420");
    ASSERT_TRUE(GenerateUniverse(program, window).ok);
    ASSERT_TRUE(window.loadedGame.has_value());
    // A copy, as the window's own record could be replaced by the later generation and would then
    // be compared with itself.
    const LoadedGame loaded = *window.loadedGame;
    EXPECT_EQ(loaded.ReportFormat, FormatPerPlayer);
    EXPECT_EQ(loaded.GameFolder, program.GameFolder);
    EXPECT_EQ(loaded.GameYear, 2420);
    EXPECT_EQ(loaded.AnnotationPath, program.AnnotationPath);
    EXPECT_EQ(LoadedReportFormat(window), FormatPerPlayer);

    // An old-report game chosen, then not generated: the selection changes, the game does not.
    fs::path old = folder / "old";
    // The second game gets a folder of its own, so its files cannot overwrite those of the first.
    fs::create_directories(old);
    for (const auto& entry : fs::directory_iterator(fs::path(HALVORN_EXAMPLES_DIR) / "sample-old"))
        fs::copy_file(entry.path(), old / entry.path().filename());
    dialog.gameYearText = "2500";
    ASSERT_EQ(ChooseMapFile(program, dialog, old.string(), "Game.map"), "");
    ASSERT_TRUE(ConfirmSelection(program, dialog).empty());
    ASSERT_EQ(program.ReportFormat, FormatOldReport);
    // Removed after the dialog has accepted the map, so the selection has already moved on when
    // the generation fails.
    fs::remove(old / "Game.map");
    ASSERT_FALSE(GenerateUniverse(program, window).ok);
    ASSERT_TRUE(window.loadedGame.has_value());
    EXPECT_EQ(window.loadedGame->ReportFormat, FormatPerPlayer);
    EXPECT_EQ(window.loadedGame->GameFolder, loaded.GameFolder);
    EXPECT_EQ(window.loadedGame->GameYear, 2420);
    EXPECT_EQ(window.loadedGame->AnnotationPath, loaded.AnnotationPath);
    // Shows that the selection really changed; without this the equal values above would prove
    // nothing.
    EXPECT_NE(program.GameFolder, loaded.GameFolder);
}

// Binary mode keeps the CR LF, which the tests below count on when they cut two bytes off the end.
// The empty braces make the end iterator. A file that cannot be opened gives an empty text.
std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A map cut inside its last line (the game still writing it) loads what it holds, says so,
// and marks the loaded game as no whole turn; the next whole map clears the mark.
TEST_F(GameFolderTest, AMapCutInsideALineLoadsWithAWarningAndIsNoTurnToRecord) {
    copySample("sample");
    const std::string whole = readFile(folder / "Game.map");
    const std::string cutWarning = "Game.map ends inside a line: the game may still be writing it";
    const struct {
        std::string map;
        std::vector<std::string> warnings;
    } cases[] = {
        {whole.substr(0, whole.size() - 2), {cutWarning}}, // the line end cut off
        // The last planet's name cut off: the report that knows it names it in vain.
        {whole.substr(0, whole.rfind('\t') + 1),
         {cutWarning, "Game.p2 names 1 planet that is on no line of the map (Galanax); those "
                      "rows were left out, as the map ends inside a line"}},
    };
    // The cut map is written before select(), so the dialog's check has to let it pass as well.
    // Both cuts keep 30 planets: the second one leaves the last line with its number and position
    // but without a name, which is why the report's row for Galanax finds no planet.
    for (const auto& c : cases) {
        write("Game.map", c.map);
        select("2420");
        GenerationResult result = GenerateUniverse(program, window);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.warnings, c.warnings);
        EXPECT_EQ(window.PlanetCount, 30);
        ASSERT_TRUE(window.loadedGame);
        EXPECT_EQ(window.loadedGame->cutMapFile, program.MapFilePath);
        EXPECT_EQ(UnrecordableTurnReason(window),
                  "The turn was not recorded: " + program.MapFilePath +
                      " ended inside a line when the game was loaded, so the turn may lack "
                      "planets. Load the game again once the game has written the file whole");
    }
    // The mark belongs to one load. A generation from the whole file must clear it, or turns would
    // stay unrecordable.
    write("Game.map", whole);
    select("2420");
    GenerationResult result = GenerateUniverse(program, window);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
    ASSERT_TRUE(window.loadedGame);
    EXPECT_EQ(window.loadedGame->cutMapFile, "");
    EXPECT_EQ(UnrecordableTurnReason(window), "");
}

// A report cut inside its last line loads the rows it holds, is named in a warning and marks
// the loaded game as no whole turn: the cut row took the fields it lacks from the row before.
TEST_F(GameFolderTest, AReportCutInsideALineLoadsWithAWarningAndIsNoTurnToRecord) {
    copySample("sample");
    const std::string whole = readFile(folder / "Game.p2");
    // The search starts at the CR of the final line end and so skips the closing line feed. It
    // finds the line feed before the last row, and the row begins one further on.
    const std::string lastRow = whole.substr(whole.rfind('\n', whole.size() - 2) + 1);
    const std::string withoutLastRow = whole.substr(0, whole.size() - lastRow.size());
    // The third cut ends with a proper CR LF but holds just the planet's name and a tab. It must
    // be noticed by its missing fields, not by a missing line end.
    const std::string cuts[] = {
        whole.substr(0, whole.size() - 2),                                   // the line end cut off
        whole.substr(0, whole.size() - lastRow.size() / 2),                  // inside the last row
        withoutLastRow + lastRow.substr(0, lastRow.find('\t') + 1) + "\r\n", // few fields
    };
    for (const std::string& cut : cuts) {
        write("Game.p2", cut);
        select("2420");
        GenerationResult result = GenerateUniverse(program, window);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.warnings,
                  std::vector<std::string>{"Game.p2 ends inside a line: the game may still be "
                                           "writing it"});
        EXPECT_EQ(window.PlanetCount, 30);
        ASSERT_TRUE(window.loadedGame);
        EXPECT_EQ(window.loadedGame->cutReportFiles,
                  std::vector<std::string>{program.PlayerFiles[2].path});
        EXPECT_EQ(UnrecordableTurnReason(window),
                  "The turn was not recorded: " + program.PlayerFiles[2].path +
                      " ended inside a line when the game was loaded, so the turn may hold wrong "
                      "figures. Load the game again once the game has written the file whole");
    }
    // With the map cut as well, both are named.
    const std::string map = readFile(folder / "Game.map");
    // The map's path comes first in the reason, and the wording joins both effects: missing
    // planets from the map, wrong figures from the report.
    write("Game.map", map.substr(0, map.size() - 2));
    select("2420");
    ASSERT_TRUE(GenerateUniverse(program, window).ok);
    EXPECT_EQ(UnrecordableTurnReason(window),
              "The turn was not recorded: " + program.MapFilePath + ", " +
                  program.PlayerFiles[2].path +
                  " ended inside a line when the game was loaded, so the turn may lack planets "
                  "and hold wrong figures. Load the game again once the game has written the "
                  "files whole");
    write("Game.map", map);
    write("Game.p2", whole);
    select("2420");
    ASSERT_TRUE(GenerateUniverse(program, window).ok);
    ASSERT_TRUE(window.loadedGame);
    EXPECT_TRUE(window.loadedGame->cutReportFiles.empty());
    EXPECT_EQ(UnrecordableTurnReason(window), "");
}

// The dialog's check refuses a map without planets; the game may empty it before the
// generation reads it, which then refuses it too and keeps the game loaded before.
TEST_F(GameFolderTest, AMapEmptiedAfterTheChecksIsRefusedAndTheGameBeforeKept) {
    copySample("sample");
    select("2420");
    ASSERT_TRUE(GenerateUniverse(program, window).ok);
    // Taken as a text of its own, so it does not change with the window's planets.
    const std::string planetBefore = window.planets[0][col::Name].textForm();
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {{"", " is empty"},
                 {"#\tX\tY\tName\r\n", " lists no planets: it holds no line after its header"},
                 {"Fleet Name\tX\tY\r\nScout\t1100\t1100\r\n",
                  " is not a universe map: its first line is not the map's header (#, X, Y, "
                  "Name)"}};
    for (const auto& c : cases) {
        // The order matters: select() has to see the whole map, as the dialog would refuse these
        // texts. The file is replaced just afterwards, and the sample is put back at the end of
        // each round for the next select().
        select("2420");
        write("Game.map", c.text);
        GenerationResult result = GenerateUniverse(program, window);
        EXPECT_FALSE(result.ok) << c.text;
        EXPECT_EQ(result.error, program.MapFilePath + c.problem);
        // An assertion, since the next line reads the first planet and needs the table to be
        // filled.
        ASSERT_EQ(window.PlanetCount, 30);
        EXPECT_EQ(window.planets[0][col::Name].textForm(), planetBefore);
        copySample("sample");
    }
}

// Rows about planets the map has not (a report of another game, or of another turn's map)
// are left out, with one warning for each report naming a few of them.
TEST_F(GameFolderTest, RowsOfPlanetsNotOnTheMapAreNamedOncePerReport) {
    copySample("sample");
    const std::string own = readFile(folder / "Game.p1");
    const std::string header = own.substr(0, own.find('\n') + 1);
    // Rows in the shape of an unowned planet's: 27 fields, the last a percentage.
    const std::string toTerra = std::string(21, '\t') + "5%\r\n";
    // The start of the row holds six fields, and the 21 tabs lead to the 27th, which is the
    // percentage.
    write("Game.p1", own + "Atlantis\t\t\t0\t\t10%" + toTerra);
    std::string other = header;
    // The warning counts rows but lists names once. These six rows give "6 planets", then Nowhere,
    // Lemuria and, past the repeated Nowhere, Mu without its blanks. After three names the list
    // ends in dots.
    for (const char* name : {"Nowhere", "Lemuria", "Nowhere", "  Mu ", "Avalon", "Thule"})
        other += std::string(name) + "\tElves\t\t0\t1000\t" + toTerra;
    write("Game.p3", other);
    select("2420");
    GenerationResult result = GenerateUniverse(program, window);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.warnings,
              (std::vector<std::string>{
                  "Game.p1 names 1 planet that is on no line of the map (Atlantis); those rows "
                  "were left out: it may be a report of another game",
                  "Game.p3 names 6 planets that are on no line of the map (Nowhere, Lemuria, "
                  "Mu, ...); those rows were left out: it may be a report of another game"}));
    EXPECT_EQ(window.PlanetCount, 30);
    for (const PlanetRow& planet : window.planets)
        EXPECT_NE(planet[col::Owner].textForm(), "Elves");
    // The sample's own reports name only planets of its map.
    copySample("sample");
    select("2420");
    GenerationResult whole = GenerateUniverse(program, window);
    ASSERT_TRUE(whole.ok);
    EXPECT_TRUE(whole.warnings.empty());
}

TEST_F(GameFolderTest, ReportAgesFollowTheTypedYears) {
    copySample("sample");
    dialog.gameYearText = "2420";
    ASSERT_EQ(ChooseMapFile(program, dialog, folder.string(), "Game.map"), "");
    // Set after ChooseMapFile and before ConfirmSelection, which takes the typed years over. A
    // report of 2418 in a game of 2420 is 2420 - 2418 = 2 years old.
    dialog.rows[2].yearText = "2418";
    ASSERT_TRUE(ConfirmSelection(program, dialog).empty());
    ASSERT_TRUE(GenerateUniverse(program, window).ok);
    EXPECT_EQ(program.GameYear, 2420);
    // Planets in the player's own report are passed over, since their age need not come from the
    // report that was dated back. One other planet with an age of at least 2 is enough.
    bool sawOlder = false;
    for (const PlanetRow& p : window.planets)
        if (p[col::ReportAge].isSet() && !p[col::InOwnReport].isSet())
            sawOlder = sawOlder || p[col::ReportAge].Val() >= 2;
    EXPECT_TRUE(sawOlder);
}

TEST_F(GameFolderTest, JunkFilesNeitherCrashNorHang) {
    // As 131 is odd, 256 steps in a row give all 256 byte values, so the junk holds tabs, line
    // ends, zero bytes and non-ASCII bytes.
    std::string junk;
    for (int i = 0; i < 100000; ++i)
        junk.push_back(static_cast<char>((i * 131) % 256));
    // A junk map is refused by the dialog's check, and by the generation if it comes later.
    write("Game.map", junk);
    write("Game.P1", junk);
    write("Game.P2", "");
    ASSERT_EQ(ChooseMapFile(program, dialog, folder.string(), "Game.map"), "");
    EXPECT_EQ(ConfirmSelection(program, dialog),
              std::vector<std::string>{program.MapFilePath +
                                       " is not a universe map: its first line is not the "
                                       "map's header (#, X, Y, Name)"});
    // Run although the dialog refused the selection, to show that the generation makes the check
    // itself and leaves no loaded game behind.
    GenerationResult refused = GenerateUniverse(program, window);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(window.loadedGame);
    // Junk reports over a map merge into it.
    write("Game.map", junk.insert(0, "#\tX\tY\tName\r\n"));
    select();
    GenerationResult result = GenerateUniverse(program, window);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(static_cast<std::size_t>(window.PlanetCount), window.planets.size());
}

} // namespace
} // namespace halvorn
