#include "generation/generate.h"

#include "analysis/border_grid.h"
#include "analysis/hab_ranges.h"
#include "analysis/race_colours.h"
#include "annotations/annotation_file.h"
#include "dumps/fleet_file.h"
#include "dumps/map_file.h"
#include "dumps/merge.h"
#include "dumps/report_file.h"
#include "files/file_names.h"
#include "files/read_file.h"
#include "model/cell.h"
#include "model/encoding.h"
#include "turnfiles/fleet_table.h"
#include "turnfiles/planet_dump.h"
#include "turnfiles/player_turn.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace halvorn {

namespace {

// Hashes names as text, so that a name can be looked up from a view without a copy.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

// On failure the message is already in `result.error`, so a caller only has to test the returned
// text and stop.
Result<std::string> readGameFile(const std::string& path, GenerationResult& result) {
    Result<std::string> text = ReadWholeFile(path);
    if (!text)
        result.error = "Could not read " + path + ": " + text.reason();
    return text;
}

void fillMapColumns(const MapFileView& map, const ViewState& sizes, PlanetTable& planets) {
    // Clearing first makes all the rows new; resizing alone would keep the cells of rows that were
    // already there.
    planets.clear();
    planets.resize(map.planets.size());
    for (std::size_t i = 0; i < map.planets.size(); ++i) {
        const MapPlanetOf<std::string_view>& line = map.planets[i];
        PlanetRow& planet = planets[i];
        planet[col::Number].setNumber(Cell::Kind::Int16, line.number);
        // The row's coordinates are shifted from the file's: an x of 1250 becomes 250. The y axis
        // is also turned round, so with a MapExtent of 1400 a y of 1100 becomes 300 and a greater
        // y gives a smaller MapY.
        planet[col::MapX].setNumber(Cell::Kind::Int32, static_cast<double>(line.x) - 1000);
        planet[col::MapY].setNumber(Cell::Kind::Int32,
                                    static_cast<double>(sizes.MapExtent) - line.y);
        planet[col::Name].setText(line.name);
    }
}

// A file's name in the game's encoding, as the warnings are game text.
std::string fileNameAsGameText(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
#ifdef _WIN32
    return name; // already in the system's 8-bit code page
#else
    return Utf8ToWindows1252(name);
#endif
}

// Said of a map or report whose last line was cut off.
constexpr const char* StillBeingWritten = " ends inside a line: the game may still be writing it";

std::string joinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// Rows naming planets this map has not are left out, and the user hears of it once for the
// report: the map was cut short, or the report is of another game.
std::string unknownPlanetsWarning(const std::string& path, const UnknownPlanets& unknown,
                                  bool mapEndsInsideLine) {
    std::string names = joinNames(unknown.names);
    if (unknown.rows > unknown.names.size())
        names += ", ...";
    std::string planets =
        unknown.rows == 1 ? "1 planet that is" : std::to_string(unknown.rows) + " planets that are";
    return fileNameAsGameText(path) + " names " + planets + " on no line of the map (" + names +
           "); those rows were left out" +
           (mapEndsInsideLine ? ", as the map ends inside a line"
                              : ": it may be a report of another game");
}

// What the merge reads besides the program's selection: the map as names (for the planet
// dumps made from turn files) and the year the game is loaded at.
struct MergeInput {
    const MapFile* map = nullptr;
    std::string mapName;
    int16_t gameYear = 0;
    // Where the turn files' fleets go, when the fleet table comes from them.
    TurnFleetTable* turnFleets = nullptr;
    // The year of the own report when it is a turn file.
    int16_t ownTurnYear = 0;
};

// The planet dump's text made from the turn file, and the turn's year. In a game of
// per-player reports its rows are given empty fields for what the old layout has not, so
// that no field keeps the value of a row of another file.
Result<std::string> turnFileReport(const std::string& path, const MergeInput& input,
                                   int16_t reportFormat, int& turnYear,
                                   std::vector<std::string>& warnings) {
    Result<PlayerTurn> turn = ReadPlayerTurn(path);
    if (!turn)
        return Failure{turn.reason()};
    warnings.insert(warnings.end(), turn->notes.begin(), turn->notes.end());
    turnYear = 2400 + turn->turn.header.turn;
    if (input.turnFleets)
        if (Status added = AddTurnFleets(*turn, *input.map, input.mapName, *input.turnFleets);
            !added)
            return Failure{added.reason()};
    Result<std::string> text = MakePlanetDumpText(*turn, *input.map, input.mapName);
    if (!text || reportFormat != FormatPerPlayer)
        return text;
    const std::string missing(ReportFieldCount - PlanetDumpColumns, '\t');
    std::string padded;
    padded.reserve(text->size() + missing.size() * CountReportRows(*text));
    std::size_t start = text->find('\n') + 1; // the header line stays as it is
    padded.append(*text, 0, start);
    for (std::size_t end; (end = text->find("\r\n", start)) != std::string::npos; start = end + 2)
        padded.append(*text, start, end - start).append(missing).append("\r\n");
    return padded;
}

// Reads player `player`'s report and merges it; returns false with result.error set when it
// cannot be read. A turn file's year is the year of its report; without a game year given it
// is also the year of the game.
bool mergeReport(bool own, int player, const ProgramState& program, MergeInput& input,
                 MergeContext& ctx, ReportRow& row, GeneratedUniverse& out,
                 GenerationResult& result) {
    const PlayerFile& file = program.PlayerFiles[player];
    std::string reportYear = file.year;
    int turnYear = 0;
    Result<std::string> text =
        file.turnFile
            ? turnFileReport(file.path, input, program.ReportFormat, turnYear, result.warnings)
            : readGameFile(file.path, result);
    if (!text) {
        if (file.turnFile) {
            result.error = text.reason();
            result.refused = true;
        }
        return false;
    }
    if (file.turnFile) {
        if (input.gameYear == 0)
            input.gameYear = static_cast<int16_t>(turnYear);
        reportYear = std::to_string(turnYear);
        if (own)
            input.ownTurnYear = static_cast<int16_t>(turnYear);
    }
    ctx.fileAge = FileAge(input.gameYear, reportYear);
    // The rows before the cut load; the user hears that the last one may be incomplete, and
    // the turn is not recorded.
    if (!file.turnFile && ReportEndsInsideLine(*text)) {
        result.warnings.push_back(fileNameAsGameText(file.path) + StillBeingWritten);
        out.cutReportFiles.push_back(file.path);
    }
    UnknownPlanets unknown;
    ctx.unknown = &unknown;
    if (own)
        ReadReportRows(*text, row, [&ctx](ReportRow& r) { MergeOwnRow(r, ctx); });
    else
        ReadReportRows(*text, row, [&ctx](ReportRow& r) { MergeOtherRow(r, ctx); });
    ctx.unknown = nullptr;
    if (unknown.rows > 0)
        result.warnings.push_back(unknownPlanetsWarning(file.path, unknown, out.mapEndsInsideLine));
    return true;
}

// The rows of a fleet dump that do not fit, a few of them named with the reason.
std::string leftOutFleetsWarning(const std::string& path,
                                 const std::vector<FleetRowProblem>& rows) {
    constexpr std::size_t shown = 3;
    std::string lines;
    for (std::size_t i = 0; i < rows.size() && i < shown; ++i)
        lines +=
            (i == 0 ? "" : "; ") + ("line " + std::to_string(rows[i].line) + ": ") + rows[i].reason;
    if (rows.size() > shown)
        lines += "; ...";
    std::string count = rows.size() == 1 ? "1 row that does not"
                                         : std::to_string(rows.size()) + " rows that do not";
    return fileNameAsGameText(path) + " has " + count + " fit a fleet dump (" + lines +
           "); those rows were left out";
}

std::string unknownOrbitsWarning(const std::string& path, const std::vector<std::string>& names) {
    std::string planets =
        names.size() == 1 ? "1 planet that is" : std::to_string(names.size()) + " planets that are";
    return fileNameAsGameText(path) + " has fleets orbiting " + planets +
           " on no line of the map (" + joinNames(names) + "): it may be a dump of another game";
}

// Reads the fleet dump into the fleet table. Whatever is wrong with it is a warning: the
// planets and reports are the game, the fleets an addition to it. Returns false when no row
// was read because the file could not be read or is no fleet dump: the player's fleets are then
// not known, which an empty table does not tell.
bool readFleets(const std::string& path, const MapFileView& map, FleetTable& fleets,
                GenerationResult& result) {
    fleets.clear();
    Result<std::string> text = ReadWholeFile(path);
    if (!text) {
        result.warnings.push_back("Could not read " + fileNameAsGameText(path) + ": " +
                                  text.reason() + "; no fleets are shown");
        return false;
    }
    FleetFile file = ReadFleetFile(*text);
    if (file.header != FleetHeader::Fleets) {
        result.warnings.push_back(
            fileNameAsGameText(path) +
            (file.header == FleetHeader::Missing
                 ? " is empty"
                 : " is not a fleet dump: its first line is not the fleet dump's header (Fleet "
                   "Name, X, Y, Planet, ...)") +
            "; no fleets are shown");
        return false;
    }
    if (!file.leftOut.empty())
        result.warnings.push_back(leftOutFleetsWarning(path, file.leftOut));
    fleets = std::move(file.fleets);
    std::vector<std::string> unknown = PlaceFleetsOnMap(fleets, map);
    if (!unknown.empty())
        result.warnings.push_back(unknownOrbitsWarning(path, unknown));
    return true;
}

bool mergeReports(const ProgramState& program, MergeInput& input, GeneratedUniverse& out,
                  GenerationResult& result) {
    const PlanetNameTable names(out.planets);
    MergeContext ctx{out.planets, names, out.OwnRaceName, program.ReportFormat, 0};
    ReportRow row; // persists from row to row and from file to file
    int own = program.OwnRace;
    if (own < 1 || own > MaxPlayers || program.PlayerFiles[own].path.empty()) {
        result.error = "No report file has been chosen for your race";
        return false;
    }
    if (!mergeReport(true, own, program, input, ctx, row, out, result))
        return false;
    if (program.ReportFormat != FormatPerPlayer)
        return true;
    for (int p = 1; p <= MaxPlayers; ++p) {
        const PlayerFile& file = program.PlayerFiles[p];
        if (p == own || Val(file.selected) != 1)
            continue;
        if (!mergeReport(false, p, program, input, ctx, row, out, result))
            return false;
    }
    return true;
}

// The map's planets with names of their own, taken from the view without reading it again.
MapFile copyOfMap(const MapFileView& view) {
    MapFile map;
    map.header = view.header;
    map.endsInsideLine = view.endsInsideLine;
    map.lastX = view.lastX;
    map.largestCoordinate = view.largestCoordinate;
    map.planets.reserve(view.planets.size());
    for (const MapPlanetOf<std::string_view>& planet : view.planets)
        map.planets.push_back({planet.number, planet.x, planet.y, std::string(planet.name)});
    return map;
}

// Whether a report the generation reads is a turn file.
bool readsTurnFile(const ProgramState& program) {
    for (int p = 1; p <= MaxPlayers; ++p) {
        const PlayerFile& file = program.PlayerFiles[p];
        bool read = p == program.OwnRace ||
                    (program.ReportFormat == FormatPerPlayer && Val(file.selected) == 1);
        if (read && file.turnFile)
            return true;
    }
    return false;
}

// The own report's turn file is the fuller and surer source of the player's fleets than a
// fleet dump beside the map, which may be of another turn: with it the fleet dump is not read.
bool ownReportIsTurnFile(const ProgramState& program) {
    const int own = program.OwnRace;
    return own >= 1 && own <= MaxPlayers && program.PlayerFiles[own].turnFile;
}

void scorePlanets(PlanetTable& planets) {
    for (PlanetRow& planet : planets)
        planet[col::Score] = Cell::int32(PlanetScore(planet));
}

} // namespace

std::vector<std::string> ListRaces(PlanetTable& planets, RaceTable& races, int32_t& raceCount) {
    std::vector<std::string> names;
    std::vector<std::string> extra;
    std::unordered_set<std::string, NameHash, std::equal_to<>> extraSeen;
    std::string form;
    for (const PlanetRow& planet : planets) {
        if (!planet[col::Owner].isSet())
            continue;
        std::string_view owner = planet[col::Owner].textFormView(form);
        if (std::find(names.begin(), names.end(), owner) != names.end() ||
            extraSeen.find(owner) != extraSeen.end())
            continue;
        if (names.size() < MaxRaces) {
            names.emplace_back(owner);
        } else {
            extraSeen.emplace(owner);
            extra.emplace_back(owner);
        }
    }
    raceCount = static_cast<int32_t>(names.size());
    for (int r = 1; r <= raceCount; ++r)
        races(field::RaceName, r) = Cell::text(names[r - 1]);
    for (PlanetRow& planet : planets) {
        const Cell& owner = planet[col::Owner];
        auto found = owner.isSet() ? std::find(names.begin(), names.end(), owner.textFormView(form))
                                   : names.end();
        planet[col::RaceIndex] = found == names.end()
                                     ? Cell::int16(0)
                                     : Cell::int32(static_cast<double>(found - names.begin()) + 1);
    }
    return extra;
}

// Needs the RaceIndex column that ListRaces writes, and the same race count.
void ComputeRaceTotals(const PlanetTable& planets, RaceTable& races, int32_t raceCount) {
    struct Totals {
        double planets = 0, population = 0, mines = 0, factories = 0, resources = 0;
        double major = 0, iron = 0, bora = 0, germ = 0;
    };
    // One slot more than there are races, so that a race number is the index itself; slot 0 stays
    // unused.
    std::vector<Totals> totals(raceCount + 1);
    for (const PlanetRow& planet : planets) {
        int r = static_cast<int>(planet[col::RaceIndex].Val());
        if (r < 1 || r > raceCount)
            continue;
        Totals& t = totals[r];
        double population = planet[col::Population].Val();
        // The limit is exclusive: a population of exactly 245000 does not count as major.
        if (population > 245000)
            t.major += 1;
        t.planets += 1;
        t.population += population;
        t.mines += planet[col::Mines].Val();
        t.factories += planet[col::Factories].Val();
        t.resources += planet[col::Resources].Val();
        t.iron += planet[col::StoredIron].Val();
        t.bora += planet[col::StoredBora].Val();
        t.germ += planet[col::StoredGerm].Val();
    }
    for (int r = 1; r <= raceCount; ++r) {
        const Totals& t = totals[r];
        races(field::MajorPlanets, r) = Cell::dbl(t.major);
        races(field::TotalPlanets, r) = Cell::dbl(t.planets);
        races(field::TotalPopulation, r) = Cell::dbl(t.population);
        races(field::TotalMines, r) = Cell::dbl(t.mines);
        races(field::TotalFactories, r) = Cell::dbl(t.factories);
        races(field::TotalResources, r) = Cell::dbl(t.resources);
        SetRangeStartValues(races, r);
        // The stored minerals are divided only after they are summed, so stocks of 500 and 700
        // give 1.2.
        races(field::TotalIron, r) = Cell::dbl(t.iron / 1000);
        races(field::TotalBora, r) = Cell::dbl(t.bora / 1000);
        races(field::TotalGerm, r) = Cell::dbl(t.germ / 1000);
    }
}

// Adds three parts: population, capped at 6, a starbase bonus of 3, and resources divided by 30. A
// population of 330000 with a starbase and 450 resources gives 3 + 3 + 15 = 21. When no resources
// are known they are estimated as population / 500, here 660, and the score becomes 3 + 3 + 22 =
// 28.
int32_t PlanetScore(const PlanetRow& planet) {
    double population = planet[col::Population].Val();
    double a = std::min(RoundHalfEven(population / 100000), 6.0);
    // A planet no report lists has an empty Starbase, which counts as not "None".
    double b = planet[col::Starbase].equals(std::string_view("None")) ? 0 : 3;
    double resources = planet[col::Resources].Val();
    double t = resources > 0 ? resources : population / 500;
    double c = RoundHalfEven(t / 30);
    return CLng(a + b + c);
}

GenerationResult ReadGameTables(const ProgramState& program, GeneratedUniverse& out) {
    GenerationResult result;
    auto mapText = readGameFile(program.MapFilePath, result);
    if (!mapText)
        return result;
    MergeInput input;
    input.gameYear = program.GameYear;
    std::optional<MapFile> names; // for the planet dumps made from turn files
    {
        const MapFileView map = ReadMapFileView(*mapText);
        SetUniverseSize(out.sizes, map.lastX, map.largestCoordinate);
        fillMapColumns(map, out.sizes, out.planets);
        out.mapProblem = MapFileProblem(map);
        out.mapEndsInsideLine = map.endsInsideLine;
        if (map.endsInsideLine)
            result.warnings.push_back(fileNameAsGameText(program.MapFilePath) + StillBeingWritten);
        if (!program.FleetFilePath.empty() && !ownReportIsTurnFile(program))
            out.fleetsUnknown = !readFleets(program.FleetFilePath, map, out.fleets, result);
        if (readsTurnFile(program))
            names = copyOfMap(map);
    }
    if (names) {
        input.map = &*names;
        input.mapName = std::filesystem::path(program.MapFilePath).filename().string();
    }
    TurnFleetTable turnFleets;
    out.fleetsFromTurnFiles = ownReportIsTurnFile(program);
    if (out.fleetsFromTurnFiles)
        input.turnFleets = &turnFleets;
    *mapText = std::string(); // the names are copied into the table; the text is not needed
    result.ok = mergeReports(program, input, out, result);
    if (out.fleetsFromTurnFiles)
        out.fleets = std::move(turnFleets.fleets);
    out.gameYear = input.gameYear;
    out.turnYear = input.ownTurnYear;
    return result;
}

GenerationResult BuildUniverse(const ProgramState& program, GeneratedUniverse& out,
                               const ProgressFn& progress) {
    GenerationResult result = ReadGameTables(program, out);
    if (!result.ok)
        return result;
    // The dialog refused such a map when it was chosen; the game may have rewritten it since.
    if (!out.mapProblem.empty()) {
        result.ok = false;
        result.error = program.MapFilePath + " " + out.mapProblem;
        return result;
    }
    result.ok = false;
    std::vector<std::string> extra = ListRaces(out.planets, out.races, out.RaceCount);
    if (!extra.empty())
        result.warnings.push_back("More than 16 races own planets; left out of the race list: " +
                                  joinNames(extra));
    ComputeRaceTotals(out.planets, out.races, out.RaceCount);
    if (out.fleetsFromTurnFiles)
        IndexTurnFleetOwners(out.fleets, out.races, out.RaceCount);
    else
        AssignFleetOwners(out.fleets, out.races, out.RaceCount, out.OwnRaceName);
    int32_t planetCount = static_cast<int32_t>(out.planets.size());
    if (std::size_t leftOut = InfluenceSourcesLeftOut(out.planets, planetCount))
        result.warnings.push_back("More than 32767 planets claim territory; the territory of the " +
                                  std::to_string(leftOut) +
                                  " planets after them in the map file is not shown");
    ComputeBorderGrid(out.planets, planetCount, out.RaceCount, out.sizes, out.borderGrid, out.races,
                      progress);
    if (program.ReportFormat == FormatPerPlayer) {
        EstimateRanges(out.planets, planetCount, out.races, out.RaceCount);
        ScaleTerritory(out.races, out.RaceCount, out.sizes);
    }
    scorePlanets(out.planets);
    // The selection found the annotation file in whatever letter case it is spelt, and names
    // one made since as "Save HVN" spells it: without a file of that name the folder is not
    // listed again to look for another spelling.
    if (FileExists(program.AnnotationPath))
        out.PlotBox = LoadAnnotations(program.AnnotationPath).buffer;
    result.ok = true;
    return result;
}

void CommitUniverse(GeneratedUniverse&& universe, ProgramState& program, MainWindowState& window) {
    ResetRaceColours(program.RaceColours);
    program.races = std::move(universe.races);
    window.planets = std::move(universe.planets);
    window.fleets = std::move(universe.fleets);
    window.PlanetCount = static_cast<int32_t>(window.planets.size());
    window.RaceCount = universe.RaceCount;
    window.OwnRaceName = std::move(universe.OwnRaceName);
    int16_t zoomArmed = window.view.ZoomArmed;
    int16_t zoomStage = window.view.ZoomStage;
    window.view = universe.sizes;
    window.view.ZoomArmed = zoomArmed;
    window.view.ZoomStage = zoomStage;
    window.borderGrid = std::move(universe.borderGrid);
    window.PlotBox = std::move(universe.PlotBox);
    const bool ownTurnFile = ownReportIsTurnFile(program);
    window.loadedGame = LoadedGame{program.ReportFormat,
                                   program.GameFolder,
                                   universe.gameYear,
                                   program.AnnotationPath,
                                   universe.mapEndsInsideLine ? program.MapFilePath : "",
                                   std::move(universe.cutReportFiles),
                                   ownTurnFile ? program.PlayerFiles[program.OwnRace].path : "",
                                   universe.turnYear,
                                   universe.fleetsUnknown};
}

std::string UnrecordableTurnReason(const MainWindowState& window) {
    if (!window.loadedGame)
        return "";
    const LoadedGame& game = *window.loadedGame;
    const bool cutMap = !game.cutMapFile.empty();
    const bool cutReport = !game.cutReportFiles.empty();
    if (!cutMap && !cutReport)
        return "";
    std::vector<std::string> cut = game.cutReportFiles;
    if (cutMap)
        cut.insert(cut.begin(), game.cutMapFile);
    // A cut map loses the planets after the cut; a cut report's last row takes the fields it
    // lacks from the row before it.
    const char* harm = !cutReport ? "lack planets"
                       : cutMap   ? "lack planets and hold wrong figures"
                                  : "hold wrong figures";
    return "The turn was not recorded: " + joinNames(cut) +
           " ended inside a line when the game was loaded, so the turn may " + harm +
           ". Load the game again once the game has written " +
           (cut.size() == 1 ? "the file" : "the files") + " whole";
}

GenerationResult GenerateUniverse(ProgramState& program, MainWindowState& window,
                                  const ProgressFn& progress) {
    // The build works on this local object and sees `program` as const, so a failure simply drops
    // it and the previous game stays as it was.
    GeneratedUniverse universe;
    GenerationResult result = BuildUniverse(program, universe, progress);
    if (result.ok)
        CommitUniverse(std::move(universe), program, window);
    return result;
}

} // namespace halvorn
