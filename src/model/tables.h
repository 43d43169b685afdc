#pragma once

#include "model/cell.h"

#include <array>
#include <string>
#include <vector>

namespace halvorn {

// Columns of the planet table, numbered 1 to 38 as the game data is described.
namespace col {
enum Column : int {
    Number = 1,
    MapX,
    MapY,
    Name,
    Owner,
    Starbase,
    AgeText,
    Population,
    SOI,
    Hab,
    Mines,
    Factories,
    Resources,
    Defenses,
    StoredIron,
    StoredBora,
    StoredGerm,
    IronMR,
    BoraMR,
    GermMR,
    IronMC,
    BoraMC,
    GermMC,
    ReportAge,
    TerraValue,
    Unused26,
    RaceIndex,
    InOwnReport,
    Grav,
    Temp,
    Rad,
    OrigGrav,
    OrigTemp,
    OrigRad,
    GateRange,
    ScanRange,
    ScanRange2,
    Score,
};
constexpr int Count = 38;
// The column's name as the tables and the CLI call it ("" for the unused column 26).
const char* name(int column);
} // namespace col

// Fields of the race table, numbered 1 to 17.
namespace field {
enum Field : int {
    RaceName = 1,
    MajorPlanets,
    TotalPlanets,
    TotalPopulation,
    TotalMines,
    TotalFactories,
    TotalResources,
    MinGrav,
    MaxGrav,
    MinTemp,
    MaxTemp,
    MinRad,
    MaxRad,
    Territory,
    TotalIron,
    TotalBora,
    TotalGerm,
};
constexpr int Count = 17;
const char* name(int field);
} // namespace field

constexpr int MaxRaces = 16;
constexpr int MaxPlayers = 16;

// One planet: cells indexed by col::Column, column c held in cells[c - 1].
struct PlanetRow {
    // Every cell starts empty. Written out, so that a table of new rows is not first zeroed
    // and then filled with empty cells.
    PlanetRow() {}
    std::array<Cell, col::Count> cells;
    Cell& operator[](int column) { return cells[column - 1]; }
    const Cell& operator[](int column) const { return cells[column - 1]; }
};

// Planet table: planet row i (1-based, the i-th planet line of the map file) is element i - 1.
using PlanetTable = std::vector<PlanetRow>;

// Race table: RaceTable(field, race), fields 1..17, races 1..16.
struct RaceTable {
    std::array<std::array<Cell, field::Count + 1>, MaxRaces + 1> cells;
    Cell& operator()(int fieldNo, int race) { return cells[race][fieldNo]; }
    const Cell& operator()(int fieldNo, int race) const { return cells[race][fieldNo]; }
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Colour of race r (1..16) is element r.
using RaceColourTable = std::array<Rgb, MaxRaces + 1>;
// The seven annotation colours, entries 1..7.
using DrawColourTable = std::array<Rgb, 8>;
// White, red, green, blue, yellow, cyan and magenta, in the order of the colour buttons.
inline constexpr DrawColourTable DefaultDrawColours{
    Rgb{},          Rgb{255, 255, 255}, Rgb{255, 0, 0},   Rgb{0, 255, 0},
    Rgb{0, 0, 255}, Rgb{255, 255, 0},   Rgb{0, 255, 255}, Rgb{255, 0, 255}};

// One candidate report file: path, selection flag ("1"/"0"), the report's year as typed, and
// whether the file is the player's turn file (Game.mN) taken in place of the planet dump: its
// rows are those of the old report, made from the turn, and its year is the turn's own.
struct PlayerFile {
    std::string path;
    std::string selected;
    std::string year;
    bool turnFile = false;
};
// Rows 0..16; row p is player p's report, row 0 belongs to the old-report check box.
using PlayerFileTable = std::array<PlayerFile, MaxPlayers + 1>;

constexpr int16_t FormatPerPlayer = 30;
constexpr int16_t FormatOldReport = 20;

} // namespace halvorn
