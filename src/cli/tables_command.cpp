#include "tables_command.h"

#include "analysis/habitability.h"
#include "game_selection.h"
#include "json_stream.h"
#include "model/encoding.h"
#include "model/table_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <sstream>
#include <vector>

namespace halvorn::cli {

namespace {

constexpr const char* tablesUsage =
    "Usage: halvorn-cli tables MAPFILE [--own P] [--year Y] [--report-year P=Y]... [--skip P]...\n"
    "                          [--csv]\n"
    "Reads a game as the \"Load Data\" dialog would and prints the generated tables: one JSON\n"
    "document with the planet and race tables, or with --csv the planet table as CSV.\n"
    "Options:\n";

void writeCell(JsonStream& json, const Cell& cell) {
    if (cell.isEmpty())
        json.null();
    else if (cell.isText())
        json.text1252(cell.textValue());
    else
        json.number(cell.number());
}

// Each race's ranges, read from the race table once for all planets (element r is race r).
std::vector<HabRanges> raceRanges(const ProgramState& program, const MainWindowState& window) {
    std::vector<HabRanges> ranges(static_cast<std::size_t>(std::max(window.RaceCount, 0)) + 1);
    for (int r = 1; r <= window.RaceCount; ++r)
        ranges[r] = RaceHabRanges(program.races, r);
    return ranges;
}

// The estimate for every race, as the inspector's "Hab" tab shows it.
void writeEstimatedHab(JsonStream& json, const ProgramState& program,
                       const std::vector<HabRanges>& ranges, const PlanetRow& planet) {
    double g = planet[col::Grav].Val();
    if (program.ReportFormat == FormatOldReport || g <= 0) {
        json.null();
        return;
    }
    json.beginArray();
    double t = planet[col::Temp].Val();
    double rad = planet[col::Rad].Val();
    for (std::size_t r = 1; r < ranges.size(); ++r)
        json.number(int64_t{HabEstimate(g, t, rad, ranges[r])});
    json.endArray();
}

// The planet columns' names, quoted for the stream once.
const std::array<std::string, col::Count + 1>& quotedColumnNames() {
    static const std::array<std::string, col::Count + 1> names = [] {
        std::array<std::string, col::Count + 1> quoted;
        for (int c = 1; c <= col::Count; ++c)
            quoted[c] = JsonStream::QuotedKey(col::name(c));
        return quoted;
    }();
    return names;
}

void writePlanet(JsonStream& json, const ProgramState& program,
                 const std::vector<HabRanges>& ranges, const PlanetRow& planet) {
    const auto& names = quotedColumnNames();
    json.beginObject();
    for (int c = 1; c <= col::Count; ++c) {
        if (c == col::Unused26)
            continue;
        json.quotedKey(names[c]);
        writeCell(json, planet[c]);
    }
    json.key("EstHab");
    writeEstimatedHab(json, program, ranges, planet);
    json.endObject();
}

void writeRace(JsonStream& json, const RaceTable& races, int r) {
    json.beginObject();
    for (int f = 1; f <= field::Count; ++f) {
        json.key(field::name(f));
        writeCell(json, races(f, r));
    }
    json.endObject();
}

void writeTables(JsonStream& json, const ProgramState& program, const MainWindowState& window) {
    json.beginObject();
    json.key("ReportFormat");
    json.number(int64_t{program.ReportFormat});
    json.key("OwnRace");
    json.number(int64_t{program.OwnRace});
    json.key("GameYear");
    json.number(int64_t{program.GameYear});
    json.key("OwnRaceName");
    json.text1252(window.OwnRaceName);
    json.key("MapExtent");
    json.number(int64_t{window.view.MapExtent});
    json.key("MapScale");
    json.number(window.view.MapScale);
    json.key("GridCell");
    json.number(window.view.GridCell);
    json.key("GridCount");
    json.number(int64_t{window.view.GridCount});
    json.key("PlanetCount");
    json.number(int64_t{window.PlanetCount});
    json.key("RaceCount");
    json.number(int64_t{window.RaceCount});
    json.key("planets");
    json.beginArray();
    const std::vector<HabRanges> ranges = raceRanges(program, window);
    for (const PlanetRow& planet : window.planets)
        writePlanet(json, program, ranges, planet);
    json.endArray();
    json.key("races");
    json.beginArray();
    for (int r = 1; r <= window.RaceCount; ++r)
        writeRace(json, program.races, r);
    json.endArray();
    json.endObject();
}

} // namespace

void WriteTablesJson(const ProgramState& program, const MainWindowState& window,
                     std::ostream& out) {
    {
        JsonStream json(out);
        writeTables(json, program, window);
    }
    out.put('\n');
}

std::string TablesJson(const ProgramState& program, const MainWindowState& window) {
    std::ostringstream out;
    WriteTablesJson(program, window, out);
    return out.str();
}

int RunTablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GameSelection selection;
    bool csv = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        if (args[i] == "--help" || args[i] == "-h") {
            out << tablesUsage << SelectionUsage()
                << "  --csv                 CSV instead of JSON\n";
            return ExitOk;
        }
        if (args[i] == "--csv") {
            csv = true;
            continue;
        }
        bool taken = ParseSelectionArgument(args, i, selection, error);
        if (!taken || !error.empty()) {
            err << (error.empty() ? "Unknown argument: " + args[i] : error) << "\n"
                << tablesUsage << SelectionUsage();
            return ExitRefused;
        }
    }
    if (selection.mapFile.empty()) {
        err << "No map file given\n" << tablesUsage << SelectionUsage();
        return ExitRefused;
    }
    ProgramState program;
    MainWindowState window;
    int status = LoadGame(selection, program, window, err);
    if (status != ExitOk)
        return status;
    if (csv)
        out << PlanetTableCsv(window.planets);
    else
        WriteTablesJson(program, window, out);
    return ExitOk;
}

} // namespace halvorn::cli
