/*
 * Loads the selected game and prints its planet, race and fleet tables as one JSON document, or
 * one of the tables as CSV. RunTablesCommand settles the arguments before it loads the game, so a
 * refused command line costs no loading. For JSON, the habitability estimates of the planets are
 * computed on several threads before the first planet is written; from then on the calling thread
 * alone writes row after row to the stream. TablesJson takes the same path into a string.
 */
#include "cli/tables_command.h"

#include "analysis/border_grid.h"
#include "analysis/habitability.h"
#include "cli/game_selection.h"
#include "cli/json_stream.h"
#include "model/encoding.h"
#include "model/table_text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <ostream>
#include <span>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

namespace halvorn {

namespace {

constexpr const char* tablesUsage =
    "Usage: halvorn-cli tables MAPFILE [--own P] [--year Y] [--report-year P=Y]... [--skip P]...\n"
    "                          [--turn-file Game.mN] [--csv | --fleets-csv]\n"
    "Reads a game as the \"Load Data\" dialog would and prints the generated tables: one JSON\n"
    "document with the planet, race and fleet tables, or with --csv the planet table and with\n"
    "--fleets-csv the fleet table as CSV. The fleets come from the fleet dump Game.fle beside\n"
    "the map, when there is one; with --turn-file from the turn file instead, with each\n"
    "fleet's warp and the other players' fleets it saw.\n"
    "Options:\n";

// An empty cell becomes null, not "" or 0, so a reader can tell it from a value. What is neither
// empty nor text is taken as a number.
void writeCell(JsonStream& json, const Cell& cell) {
    if (cell.isEmpty())
        json.null();
    else if (cell.isText())
        json.text1252(cell.textValue());
    else
        json.number(cell.number());
}

// Each race's estimator, made from the race table once for all planets (races 1..RaceCount in
// order).
std::vector<HabEstimator> raceEstimators(const ProgramState& program,
                                         const MainWindowState& window) {
    std::vector<HabEstimator> estimators;
    // Races count from 1 and the vector from 0, so race r's estimator stands at index r - 1, the
    // order in which HabEstimates stores its values.
    for (int r = 1; r <= window.RaceCount; ++r)
        estimators.emplace_back(RaceHabRanges(program.races, r));
    return estimators;
}

// The estimate of every planet for every race, as the inspector's "Hab" tab shows it: element
// planet x RaceCount + race - 1, for the planets that have a gravity. They are the costliest part
// of the document, so they are made before it, in blocks of planets on the usable CPUs.
class HabEstimates {
  public:
    // m_races is declared before m_values and so is set first, which the size of m_values relies
    // on. The values start at 0 and stay so for planets that estimateBlock passes over.
    HabEstimates(const PlanetTable& planets, const std::vector<HabEstimator>& estimators)
        : m_races(estimators.size()), m_values(planets.size() * m_races) {
        if (m_races == 0)
            return; // an old-style report's game has no race ranges to estimate with
        // Rounded up so that a partial last block counts: 1100 planets make 3 blocks, of 512, 512
        // and 76.
        const std::size_t blocks = (planets.size() + BlockPlanets - 1) / BlockPlanets;
        std::atomic<std::size_t> nextBlock{0};
        auto work = [&] {
            // fetch_add hands out each block number once, so no two threads write the same
            // elements. Relaxed order is enough, because the counter passes on no other data: the
            // inputs do not change meanwhile, and the results are read only after the threads are
            // joined.
            for (std::size_t b; (b = nextBlock.fetch_add(1, std::memory_order_relaxed)) < blocks;)
                estimateBlock(planets, estimators, b * BlockPlanets,
                              std::min(planets.size(), (b + 1) * BlockPlanets));
        };
        // Declared after nextBlock, which the threads use by reference: the jthreads are destroyed
        // first, and their destructors join them. The constructor therefore ends only when each
        // block is done.
        std::vector<std::jthread> helpers;
        const std::size_t workers = std::min<std::size_t>(UsableCpuCount(), blocks);
        try {
            // The calling thread works too, hence the + 1: 4 workers mean 3 helpers. Without
            // planets there are 0 blocks, and no helper is started.
            while (helpers.size() + 1 < workers)
                helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // Fewer helpers than CPUs: the blocks left are done here all the same.
        }
        work();
    }
    // Planet i's estimates, races 1..RaceCount in order.
    std::span<const int32_t> of(std::size_t i) const {
        // With 3 races, planet 2 has the elements 6 to 8. The span points into m_values, so it
        // must not outlive this object.
        return std::span<const int32_t>(m_values).subspan(i * m_races, m_races);
    }

  private:
    static constexpr std::size_t BlockPlanets = 512;
    void estimateBlock(const PlanetTable& planets, const std::vector<HabEstimator>& estimators,
                       std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            const PlanetRow& planet = planets[i];
            double g = planet[col::Grav].Val();
            // These planets keep their zeros, which are no estimates. writeEstimatedHab makes the
            // same test and prints null for them, so the two conditions have to change together.
            if (g <= 0)
                continue;
            double t = planet[col::Temp].Val();
            double rad = planet[col::Rad].Val();
            for (std::size_t r = 0; r < m_races; ++r)
                m_values[i * m_races + r] = estimators[r](g, t, rad);
        }
    }
    std::size_t m_races;
    std::vector<int32_t> m_values;
};

void writeEstimatedHab(JsonStream& json, const ProgramState& program, const HabEstimates& habs,
                       const PlanetRow& planet, std::size_t i) {
    // For an old-style report writeTables passes no estimators, so there is nothing to look up;
    // null also keeps an absent estimate apart from a true 0.
    if (program.ReportFormat == FormatOldReport || planet[col::Grav].Val() <= 0) {
        json.null();
        return;
    }
    json.beginArray();
    for (int32_t hab : habs.of(i))
        json.number(int64_t{hab});
    json.endArray();
}

// The planet columns' names, quoted for the stream once.
const std::array<std::string, col::Count + 1>& quotedColumnNames() {
    // The lambda runs on the first call only, and later calls return the same array. Columns count
    // from 1, so element 0 stays empty.
    static const std::array<std::string, col::Count + 1> names = [] {
        std::array<std::string, col::Count + 1> quoted;
        for (int c = 1; c <= col::Count; ++c)
            quoted[c] = JsonStream::QuotedKey(col::name(c));
        return quoted;
    }();
    return names;
}

void writePlanet(JsonStream& json, const ProgramState& program, const HabEstimates& habs,
                 const PlanetRow& planet, std::size_t i) {
    const auto& names = quotedColumnNames();
    json.beginObject();
    for (int c = 1; c <= col::Count; ++c) {
        // The column is left out of the document but keeps its number, so the index c still fits
        // both the names and the cells.
        if (c == col::Unused26)
            continue;
        json.quotedKey(names[c]);
        writeCell(json, planet[c]);
    }
    json.key("EstHab");
    writeEstimatedHab(json, program, habs, planet, i);
    json.endObject();
}

void writeRace(JsonStream& json, const RaceTable& races, int r) {
    json.beginObject();
    for (int f = 1; f <= field::Count; ++f) {
        json.key(field::name(f));
        // The table takes the field first and the race second, both counted from 1; swapping them
        // would read another cell.
        writeCell(json, races(f, r));
    }
    json.endObject();
}

void writeFleet(JsonStream& json, const FleetRow& fleet) {
    json.beginObject();
    // Fleet columns count from 0, unlike the planet columns and race fields above.
    for (int c = 0; c < fleetcol::Count; ++c) {
        json.key(fleetcol::name(c));
        FleetCell cell = FleetColumn(fleet, c);
        if (cell.kind == FleetCell::Kind::Text)
            json.text1252(cell.text);
        else if (cell.kind == FleetCell::Kind::Number)
            json.number(cell.number);
        else
            json.null();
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
    // Made once the array is open but before its first planet, since writePlanet reads from it.
    // The empty estimator list of an old-style report lets the constructor return before it starts
    // a thread.
    const HabEstimates habs(window.planets, program.ReportFormat == FormatOldReport
                                                ? std::vector<HabEstimator>()
                                                : raceEstimators(program, window));
    for (std::size_t i = 0; i < window.planets.size(); ++i)
        writePlanet(json, program, habs, window.planets[i], i);
    json.endArray();
    json.key("races");
    json.beginArray();
    for (int r = 1; r <= window.RaceCount; ++r)
        writeRace(json, program.races, r);
    json.endArray();
    json.key("fleets");
    json.beginArray();
    for (const FleetRow& fleet : window.fleets)
        writeFleet(json, fleet);
    json.endArray();
    json.endObject();
}

} // namespace

void WriteTablesJson(const ProgramState& program, const MainWindowState& window,
                     std::ostream& out) {
    {
        // The inner scope destroys the JsonStream before the line end is put, so anything its
        // destructor may still write comes before that line end.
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
    enum class Output { Json, PlanetCsv, FleetCsv } output = Output::Json;
    bool csvTwice = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        // Help ends the command at once, even after two clashing CSV options, since that clash is
        // judged only after the loop.
        if (args[i] == "--help" || args[i] == "-h") {
            out << tablesUsage << SelectionUsage()
                << "  --csv                 the planet table as CSV instead of JSON\n"
                   "  --fleets-csv          the fleet table as CSV instead of JSON\n";
            return ExitOk;
        }
        if (args[i] == "--csv" || args[i] == "--fleets-csv") {
            Output chosen = args[i] == "--csv" ? Output::PlanetCsv : Output::FleetCsv;
            // Only two different choices clash: "--csv --csv" is accepted, while "--csv
            // --fleets-csv" sets the flag. Once set it stays set, whatever follows.
            csvTwice = csvTwice || (output != Output::Json && output != chosen);
            output = chosen;
            continue;
        }
        bool taken = ParseSelectionArgument(args, i, selection, error);
        if (!taken || !error.empty()) {
            // An empty error here can only mean that the argument was not taken, so it is called
            // unknown; otherwise the parser's own words are printed.
            err << (error.empty() ? "Unknown argument: " + args[i] : error) << "\n"
                << tablesUsage << SelectionUsage();
            return ExitRefused;
        }
    }
    if (csvTwice) {
        err << "--csv and --fleets-csv cannot be given together\n"
            << tablesUsage << SelectionUsage();
        return ExitRefused;
    }
    if (selection.mapFile.empty()) {
        err << "No map file given\n" << tablesUsage << SelectionUsage();
        return ExitRefused;
    }
    ProgramState program;
    MainWindowState window;
    // A failed load returns its own status before anything is written to out, so no partial table
    // appears.
    int status = LoadGame(selection, program, window, err);
    if (status != ExitOk)
        return status;
    if (output == Output::PlanetCsv)
        out << PlanetTableCsv(window.planets);
    else if (output == Output::FleetCsv)
        out << FleetTableCsv(window.fleets);
    else
        WriteTablesJson(program, window, out);
    return ExitOk;
}

} // namespace halvorn
