#include "tables_command.h"

#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "analysis/habitability.h"
#include "game_selection.h"
#include "model/encoding.h"
#include "model/table_text.h"

namespace halvorn::cli {

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* tablesUsage =
    "Usage: halvorn-cli tables MAPFILE [--own P] [--year Y] [--report-year P=Y]... [--skip P]...\n"
    "                          [--csv]\n"
    "Reads a game as the \"Load Data\" dialog would and prints the generated tables: one JSON\n"
    "document with the planet and race tables, or with --csv the planet table as CSV.\n"
    "Options:\n";

// Whole numbers print without a decimal point; other doubles so that they read back exactly.
Json numberJson(double value) {
    if (value == std::floor(value) && std::fabs(value) < 9007199254740992.0)
        return static_cast<int64_t>(value);
    return value;
}

Json cellJson(const Cell& cell) {
    if (cell.isEmpty())
        return nullptr;
    if (cell.isText())
        return Windows1252ToUtf8(cell.textValue());
    return numberJson(cell.number());
}

// The estimate for every race, as the inspector's "Hab" tab shows it.
Json estimatedHab(const ProgramState& program, const MainWindowState& window,
                  const PlanetRow& planet) {
    double g = planet[col::Grav].Val();
    if (program.ReportFormat == FormatOldReport || g <= 0)
        return nullptr;
    Json values = Json::array();
    for (int r = 1; r <= window.RaceCount; ++r)
        values.push_back(HabEstimate(g, planet[col::Temp].Val(), planet[col::Rad].Val(),
                                     RaceHabRanges(program.races, r)));
    return values;
}

Json planetJson(const ProgramState& program, const MainWindowState& window,
                const PlanetRow& planet) {
    Json object = Json::object();
    for (int c = 1; c <= col::Count; ++c)
        if (c != col::Unused26)
            object[col::name(c)] = cellJson(planet[c]);
    object["EstHab"] = estimatedHab(program, window, planet);
    return object;
}

Json raceJson(const RaceTable& races, int r) {
    Json object = Json::object();
    for (int f = 1; f <= field::Count; ++f)
        object[field::name(f)] = cellJson(races(f, r));
    return object;
}

} // namespace

std::string TablesJson(const ProgramState& program, const MainWindowState& window) {
    Json doc = Json::object();
    doc["ReportFormat"] = program.ReportFormat;
    doc["OwnRace"] = program.OwnRace;
    doc["GameYear"] = program.GameYear;
    doc["OwnRaceName"] = Windows1252ToUtf8(window.OwnRaceName);
    doc["MapExtent"] = window.view.MapExtent;
    doc["MapScale"] = numberJson(window.view.MapScale);
    doc["GridCell"] = numberJson(window.view.GridCell);
    doc["GridCount"] = window.view.GridCount;
    doc["PlanetCount"] = window.PlanetCount;
    doc["RaceCount"] = window.RaceCount;
    Json planets = Json::array();
    for (const PlanetRow& planet : window.planets)
        planets.push_back(planetJson(program, window, planet));
    doc["planets"] = std::move(planets);
    Json races = Json::array();
    for (int r = 1; r <= window.RaceCount; ++r)
        races.push_back(raceJson(program.races, r));
    doc["races"] = std::move(races);
    return doc.dump(2) + "\n";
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
    out << (csv ? PlanetTableCsv(window.planets) : TablesJson(program, window));
    return ExitOk;
}

} // namespace halvorn::cli
