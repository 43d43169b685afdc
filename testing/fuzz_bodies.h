#pragma once

// What each fuzz target does with one input. The libFuzzer drivers (fuzz/*_fuzz.cpp) and the
// corpus replay test call these same functions, so a committed input replays exactly the calls
// that found it. Every check here holds for any input whatever; a failed one throws
// InvariantBroken and the input is a reproducer.

#include "analysis/hab_ranges.h"
#include "annotations/list_input.h"
#include "annotations/records.h"
#include "dumps/map_file.h"
#include "dumps/merge.h"
#include "dumps/report_file.h"
#include "dumps/text_lines.h"
#include "generation/generate.h"
#include "generation/install_folder.h"
#include "model/cell.h"
#include "testing/literal_merge.h"
#include "view/map_coordinates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn::fuzz {

struct InvariantBroken : std::logic_error {
    using std::logic_error::logic_error;
};

inline void Check(bool holds, const char* what) {
    if (!holds)
        throw InvariantBroken(what);
}

inline bool SameCell(const Cell& a, const Cell& b) {
    return a.kind() == b.kind() && a.number() == b.number() && a.textValue() == b.textValue();
}

inline bool SamePlanets(const PlanetTable& a, const PlanetTable& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const PlanetRow& p, const PlanetRow& q) {
            return std::equal(p.cells.begin(), p.cells.end(), q.cells.begin(), SameCell);
        });
}

inline bool IsWhole(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

// The map columns as generation fills them: Number, MapX = X - 1000, MapY = MapExtent - Y, Name.
inline PlanetTable MapColumns(const MapFile& map, const ViewState& sizes) {
    PlanetTable planets(map.planets.size());
    for (std::size_t i = 0; i < map.planets.size(); ++i) {
        const MapPlanet& line = map.planets[i];
        planets[i][col::Number] = Cell::int16(line.number);
        planets[i][col::MapX] = Cell::int32(static_cast<double>(line.x) - 1000);
        planets[i][col::MapY] = Cell::int32(static_cast<double>(sizes.MapExtent) - line.y);
        planets[i][col::Name] = Cell::text(line.name);
    }
    return planets;
}

inline void CheckUniverseSize(const ViewState& view, const MapFile& map) {
    double width = static_cast<double>(view.MapExtent) - 1000;
    // MapExtent is the next multiple of 100 above the last X, or above the largest coordinate
    // when a planet would lie beyond that, unless 32 bits cannot hold it.
    int32_t basis =
        map.largestCoordinate >= MapExtentFromLastX(map.lastX) ? map.largestCoordinate : map.lastX;
    if (basis < INT32_MAX - 100) {
        Check(view.MapExtent > basis && view.MapExtent <= static_cast<int64_t>(basis) + 100 &&
                  view.MapExtent % 100 == 0,
              "MapExtent is the next multiple of 100 above the sizing coordinate");
        for (const MapPlanet& planet : map.planets)
            Check(planet.x < view.MapExtent && planet.y < view.MapExtent,
                  "every planet lies inside the map");
    }
    Check(view.GridCount >= 0 && view.GridCount <= 650, "GridCount within 0..650");
    if (width >= 100 && width <= 5000)
        Check(view.GridCount == 650, "GridCount 650 for maps of 100 to 5000 light-years");
    Check(std::isfinite(view.MapScale) && view.MapScale != 0, "MapScale finite");
    Check(view.ViewLeft == 0 && view.ViewTop == 0 && view.ViewRight == view.MapExtent &&
              view.ViewBottom == view.MapExtent,
          "full view after a new universe");
}

// Planets whose names some inputs share with the committed reports: the sample games' names,
// a name with a comma, a repeated name and one with blanks around it.
inline PlanetTable SmallPlanetTable() {
    static const char* const names[] = {"Orarum",   "Praaren", "Iruor",       "Athelara",
                                        "Soliseth", "Atharen", "Noranara",    "Fenisar",
                                        "Nexe",     "Myroia",  "Nova, Minor", "Kent",
                                        "Twin",     "Twin",    " Spaced "};
    PlanetTable planets(std::size(names));
    for (std::size_t i = 0; i < planets.size(); ++i) {
        planets[i][col::Number] = Cell::int16(static_cast<double>(i) + 1);
        planets[i][col::Name] = Cell::text(names[i]);
    }
    return planets;
}

// One merge of a generation: a planet table, the row buffer that persists from report to
// report, and the name index, which the run merges through or, when it compares every row with
// every planet instead, only uses to see which planets a row changed.
struct MergeRun {
    PlanetTable planets;
    PlanetNameTable names;
    std::string ownRaceName;
    ReportRow row;
    bool useIndex;
    MergeContext ctx;

    MergeRun(PlanetTable table, bool mergeThroughIndex, int16_t reportFormat)
        : planets(std::move(table)), names(planets),
          useIndex(mergeThroughIndex), ctx{planets, names, ownRaceName, reportFormat, 0} {}
    MergeRun(const MergeRun&) = delete;
    MergeRun& operator=(const MergeRun&) = delete;
};

// What the sphere of influence may be after a row was applied: a whole number of 0 to 100
// light-years; 0 or at least 5 while the defence is not negative (the weight is then 0.5 or
// more and the radius before weighting 10 or more); at least 5 for an owned planet of the
// user's own report.
inline void CheckSOI(const ReportRow& row, const PlanetRow& planet, bool own) {
    Check(planet[col::SOI].isNumber(), "SOI is a number");
    double soi = planet[col::SOI].number();
    Check(IsWhole(soi) && soi >= 0 && soi <= 100, "SOI a whole number within 0..100");
    std::string defence = row[10].textForm();
    if (!defence.empty())
        defence.pop_back();
    if (row[10].equals(std::string_view("Unknown")) || Val(defence) >= 0)
        Check(soi == 0 || soi >= 5, "SOI 0 or at least 5 without negative defences");
    if (own && planet[col::Owner].isSet())
        Check(soi >= 5, "owned planet of the own report has SOI at least 5");
}

// One row merged as the run merges: through the name index or by the literal scan.
inline void MergeRunRow(ReportRow& row, bool own, MergeRun& run) {
    if (run.useIndex)
        own ? MergeOwnRow(row, run.ctx) : MergeOtherRow(row, run.ctx);
    else
        own ? MergeOwnRowLiteral(row, run.ctx) : MergeOtherRowLiteral(row, run.ctx);
}

// Merges one report into the run, checking the SOI of every planet the row was applied to.
inline void MergeReportText(std::string_view text, bool own, double fileAge, MergeRun& run) {
    run.ctx.fileAge = fileAge;
    ReadReportRows(text, run.row, [&run, own](ReportRow& row) {
        std::span<const int> found = run.names.planetsNamed(Trim(row[1].textForm()));
        if (found.empty()) {
            MergeRunRow(row, own, run);
            return;
        }
        // The rules never read SOI, so a marker there shows which planets the row changed.
        std::vector<Cell> before;
        for (int j : found) {
            before.push_back(run.planets[j][col::SOI]);
            run.planets[j][col::SOI] = Cell::text("(not applied)");
        }
        MergeRunRow(row, own, run);
        for (std::size_t n = 0; n < found.size(); ++n) {
            PlanetRow& planet = run.planets[found[n]];
            if (planet[col::SOI].equals(std::string_view("(not applied)")))
                planet[col::SOI] = before[n];
            else
                CheckSOI(row, planet, own);
        }
    });
}

// Race list, totals, ranges and scores over a merged table, as generation derives them.
inline void CheckRaceTables(PlanetTable& planets, int16_t reportFormat) {
    RaceTable races;
    int32_t raceCount = 0;
    std::vector<std::string> extra = ListRaces(planets, races, raceCount);
    Check(raceCount >= 0 && raceCount <= MaxRaces, "RaceCount within 0..16");
    double owned = 0;
    for (const PlanetRow& planet : planets) {
        double r = planet[col::RaceIndex].number();
        Check(IsWhole(r) && r >= 0 && r <= raceCount, "RaceIndex within 0..RaceCount");
        if (r > 0) {
            owned += 1;
            Check(races(field::RaceName, static_cast<int>(r)).equals(planet[col::Owner].textForm()),
                  "RaceIndex names the planet's owner");
        } else {
            Check(!planet[col::Owner].isSet() || !extra.empty(), "every owner listed");
        }
    }
    ComputeRaceTotals(planets, races, raceCount);
    double counted = 0;
    for (int r = 1; r <= raceCount; ++r)
        counted += races(field::TotalPlanets, r).Val();
    Check(counted == owned, "race planet totals add up to the owned planets");
    if (reportFormat == FormatPerPlayer) {
        EstimateRanges(planets, static_cast<int32_t>(planets.size()), races, raceCount);
        for (int r = 1; r <= raceCount; ++r)
            Check(races(field::MinGrav, r).Val() >= GravLimitLow &&
                      races(field::MaxGrav, r).Val() <= GravLimitHigh &&
                      races(field::MaxTemp, r).Val() <= TempLimitHigh &&
                      races(field::MaxRad, r).Val() <= RadLimitHigh,
                  "estimated ranges within the limits");
    }
    for (PlanetRow& planet : planets)
        planet[col::Score] = Cell::int32(PlanetScore(planet));
}

// The map file: read, sized and turned into the map columns, then the fixed own report merged
// into it with and without the name index.
inline void FuzzMapFile(std::string_view text) {
    MapFile map = ReadMapFile(text);
    Check(map.planets.size() + (text.empty() ? 0 : 1) <= CountLines(text),
          "at most one planet per line after the header");
    Check(map.lastX == (map.planets.empty() ? 0 : map.planets.back().x),
          "lastX is the X of the last planet line");
    for (const MapPlanet& planet : map.planets)
        Check(planet.name.find('\n') == std::string::npos &&
                  (planet.name.empty() || (planet.name[0] != ' ' && planet.name[0] != '\t')),
              "a name is one line without leading blanks");
    ViewState view;
    SetUniverseSize(view, map.lastX, map.largestCoordinate);
    CheckUniverseSize(view, map);
    static const std::string ownReport =
        "Planet\tOwner\tStarbase\tReport Age\tPopulation\tValue\t\r\n"
        "Kent\tOrcs\tSpace Station\t0\t0\t45%\tFactories\t10\t20\t50%\t\r\n"
        "Orarum\t\t\t3\t\t-12%\r\n"
        "Nexe\tElves\t\t1\t25000\t80%\t\t\t\t\t\t\t\t-1\t\t\t\t\t\t120\t\r\n";
    MergeRun indexed(MapColumns(map, view), true, FormatPerPlayer);
    MergeRun scanned(MapColumns(map, view), false, FormatPerPlayer);
    MergeReportText(ownReport, true, 0, indexed);
    MergeReportText(ownReport, true, 0, scanned);
    Check(SamePlanets(indexed.planets, scanned.planets), "name index merges as the scan does");
}

// A report file merged as the user's own report (file age 0) and then, into the same table
// and row buffer, as another player's report two years older.
inline void FuzzReportFile(std::string_view text) {
    static const PlanetTable planets = SmallPlanetTable();
    MergeRun run(planets, true, FormatPerPlayer);
    MergeReportText(text, true, 0, run);
    MergeReportText(text, false, 2, run);
    CheckRaceTables(run.planets, FormatPerPlayer);
}

// The text with the characters a text record cannot hold turned into blanks, as the buffer
// writes it.
inline std::string WrittenText(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '"' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

// The annotation file: both readers read it as records; the normalised buffer read again gives
// the same records (texts as written) and normalises to itself. The list-input reader consumes
// at least one character per field.
inline void FuzzAnnotations(std::string_view text) {
    std::vector<AnnotationRecord> records = ReadAnnotationRecords(text);
    std::string buffer = NormaliseAnnotations(text);
    Check(buffer == FormatAnnotationRecords(records), "load and replay give one buffer");
    std::vector<AnnotationRecord> again = ReadAnnotationRecords(buffer);
    Check(again.size() == records.size(), "normalised buffer keeps every record");
    for (std::size_t i = 0; i < records.size(); ++i) {
        AnnotationRecord expected = records[i];
        expected.text = WrittenText(expected.text);
        Check(again[i] == expected, "normalised record reads back unchanged");
    }
    Check(NormaliseAnnotations(buffer) == buffer, "normalisation is idempotent");

    ListInputReader reader(text);
    std::size_t fields = 0;
    for (std::size_t i = 0; !reader.atEnd(); ++i, ++fields) {
        // Alternate the two kinds of field by the input's own bytes.
        if (static_cast<unsigned char>(text[i % text.size()]) & 1)
            reader.numericFieldText();
        else
            reader.textField();
        Check(fields < text.size(), "every field consumes text");
    }
}

// The game's settings file: the value holds no line end, appears in the file, reads back from a
// line of its own, and a later line overrides it.
inline void FuzzStarsIni(std::string_view text) {
    std::string folder = InstallFolderFromIni(text);
    Check(folder.find_first_of("\r\n") == std::string::npos, "the value holds no line end");
    Check(text.find(folder) != std::string_view::npos, "the value is part of the file");
    Check(InstallFolderFromIni("StarsInstallDir=" + folder) == folder,
          "the value reads back from its own line");
    std::string later = std::string(text) + "\r\nStarsInstallDir=D:\\Later";
    Check(InstallFolderFromIni(later) == "D:\\Later", "the last line wins");
}

// A whole game: parts separated by form feeds are the map file, the user's own report (player
// 1) and up to three other players' reports (years 2418, 2420 and none, game year 2420); an
// input that begins with "PLA" and a form feed is an old-style game of one report. The files
// are written into `folder` and read as generation reads them, with and without the name index.
inline void FuzzGeneration(std::string_view data, const std::filesystem::path& folder) {
    ProgramState program;
    program.ReportFormat = FormatPerPlayer;
    if (data.substr(0, 4) == "PLA\f") {
        program.ReportFormat = FormatOldReport;
        data.remove_prefix(4);
    }
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t end = data.find('\f', start);
        parts.push_back(data.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos || parts.size() == 5)
            break;
        start = end + 1;
    }
    auto write = [&folder](const std::string& name, std::string_view content) {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
            .write(content.data(), static_cast<std::streamsize>(content.size()));
        return (folder / name).string();
    };
    program.MapFilePath = write("Game.map", parts[0]);
    program.AnnotationPath = (folder / "Game.HVN").string();
    program.OwnRace = 1;
    program.GameYear = 2420;
    static const char* const years[] = {"2420", "2418", "2420", ""};
    for (std::size_t p = 1; p < parts.size(); ++p) {
        PlayerFile& file = program.PlayerFiles[p];
        file.path = write("Game.P" + std::to_string(p), parts[p]);
        file.selected = "1";
        file.year = years[p - 1];
    }
    GeneratedUniverse indexed;
    GeneratedUniverse scanned;
    GenerationResult withIndex = ReadGameTables(program, indexed);
    GenerationResult withoutIndex = ReadGameTablesLiteral(program, scanned);
    Check(withIndex.ok == (parts.size() > 1) && withoutIndex.ok == withIndex.ok,
          "a game with its own report reads");
    Check(SamePlanets(indexed.planets, scanned.planets), "name index merges as the scan does");
    Check(indexed.OwnRaceName == scanned.OwnRaceName, "same own race with and without index");
    CheckUniverseSize(indexed.sizes, ReadMapFile(parts[0]));
    CheckRaceTables(indexed.planets, program.ReportFormat);
}

} // namespace halvorn::fuzz
