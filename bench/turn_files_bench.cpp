// Reading a turn from the game's own files against reading the dumps of the same turn, in one
// run side by side. The reading alone: both read the universe dump for the names and end with
// the planet dump's rows split as the merge reads them; the turn side reads the universe,
// turn, history and order files and makes the dump's text, the dump side reads Game.pla. The load
// as the program does it: the map and the report read and merged into the planet table
// (ReadGameTables), and the whole generation of the tables with the territory grid (BuildUniverse),
// from the turn file and from Game.pla.
#include "dumps/map_file.h"
#include "dumps/report_file.h"
#include "files/read_file.h"
#include "generation/generate.h"
#include "testing/game_file_writer.h"
#include "testing/turn_game_sample.h"
#include "turnfiles/planet_dump.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

const fs::path RealGame = fs::path(HALVORN_REAL_TURN_FILES_DIR) / "singleplayer-2492";

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A game of `planets` planets written by the project's own writer: a third of them the
// player's, the others seen this turn or remembered, and its dumps made from it.
fs::path writeLargeGame(int planets) {
    const fs::path folder =
        fs::temp_directory_path() / ("halvorn-turn-bench-" + std::to_string(planets));
    fs::create_directories(folder);
    test::TurnGameSample sample = test::MakeTurnGameSample();
    test::SpreadSamplePlanets(sample.universe, planets);
    const GamePlanet own = sample.turn.planets[1];
    const GamePlanet seen = sample.turn.planets[2];
    const GamePlanet remembered = sample.history.planets[0];
    sample.turn.planets.clear();
    sample.history.planets.clear();
    for (int i = 0; i < planets; ++i) {
        GamePlanet planet = i % 3 == 0 ? own : i % 3 == 1 ? seen : remembered;
        planet.id = i;
        (i % 3 == 2 ? sample.history.planets : sample.turn.planets).push_back(planet);
    }
    writeFile(folder / "Game.xy", test::WriteUniverseFile(sample.universe));
    writeFile(folder / "Game.m1", test::WriteTurnFile(sample.turn));
    writeFile(folder / "Game.h1", test::WriteHistoryFile(sample.history));
    writeFile(folder / "Game.x1", test::WriteOrderFile(sample.orders));
    // Every planet named apart, as in a real game: the sample's few names repeated would make
    // each report row land on many planets.
    std::string map = "#\tX\tY\tName\r\n";
    for (int i = 0; i < planets; ++i) {
        const UniversePlanet& planet = sample.universe.planets[static_cast<std::size_t>(i)];
        map += std::to_string(i + 1) + "\t" + std::to_string(planet.x) + "\t" +
               std::to_string(planet.y) + "\tStar " + std::to_string(i + 1) + "\r\n";
    }
    writeFile(folder / "Game.map", map);
    Result<PlayerTurn> game = ReadPlayerTurn((folder / "Game.m1").string());
    writeFile(folder / "Game.pla",
              MakePlanetDumpText(*game, ReadMapFile(map), "Game.map").valueOr(""));
    return folder;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The planet dump's rows, split as the merge reads them.
std::size_t countRows(const std::string& report) {
    ReportRow row;
    std::size_t rows = 0;
    ReadReportRows(report, row, [&rows](ReportRow&) { ++rows; });
    return rows;
}

void turnAgainstDumps(benchmark::State& state, const fs::path& folder) {
    const std::string turnFile = (folder / "Game.m1").string();
    const std::string mapFile = (folder / "Game.map").string();
    const std::string dumpFile = (folder / "Game.pla").string();
    double turn = 0;
    double dumps = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            Result<PlayerTurn> game = ReadPlayerTurn(turnFile);
            MapFile map = ReadMapFile(ReadWholeFile(mapFile).valueOr(""));
            if (!game) {
                state.SkipWithError(game.reason().c_str());
                break;
            }
            Result<std::string> text = MakePlanetDumpText(*game, map, "Game.map");
            benchmark::DoNotOptimize(countRows(*text));
        }
        turn += secondsSince(start);
        start = std::chrono::steady_clock::now();
        {
            MapFile map = ReadMapFile(ReadWholeFile(mapFile).valueOr(""));
            benchmark::DoNotOptimize(countRows(ReadWholeFile(dumpFile).valueOr("")));
            benchmark::DoNotOptimize(map.planets.data());
        }
        dumps += secondsSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["turn_ms"] = turn * 1000 / n;
    state.counters["dumps_ms"] = dumps * 1000 / n;
    state.counters["turn_vs_dumps"] = turn / dumps;
}

// The selection of the game in `folder` with player 1's report: the planet dump as the old
// report, or the turn file in its place.
ProgramState selectionOf(const fs::path& folder, bool turnFile, int year) {
    ProgramState program;
    program.MapFilePath = (folder / "Game.map").string();
    program.GameFolder = folder.string();
    program.ReportFormat = FormatOldReport;
    program.OwnRace = 1;
    program.GameYear = static_cast<int16_t>(year);
    program.PlayerFiles[1] = turnFile ? PlayerFile{(folder / "Game.m1").string(), "1", "", true}
                                      : PlayerFile{(folder / "Game.pla").string(), "1", "", false};
    return program;
}

// One load of each side per iteration, timed apart; `load` reads the selection into tables.
template <class Load>
void loadAgainstDumps(benchmark::State& state, const fs::path& folder, int year, Load load) {
    const ProgramState fromTurn = selectionOf(folder, true, year);
    const ProgramState fromDumps = selectionOf(folder, false, year);
    double turn = 0;
    double dumps = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!load(fromTurn)) {
            state.SkipWithError("the turn file was not loaded");
            break;
        }
        turn += secondsSince(start);
        start = std::chrono::steady_clock::now();
        if (!load(fromDumps)) {
            state.SkipWithError("the planet dump was not loaded");
            break;
        }
        dumps += secondsSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["turn_ms"] = turn * 1000 / n;
    state.counters["dumps_ms"] = dumps * 1000 / n;
    state.counters["turn_vs_dumps"] = turn / dumps;
}

bool readTables(const ProgramState& program) {
    GeneratedUniverse out;
    GenerationResult result = ReadGameTables(program, out);
    benchmark::DoNotOptimize(out.planets.data());
    return result.ok;
}

bool buildTables(const ProgramState& program) {
    GeneratedUniverse out;
    GenerationResult result = BuildUniverse(program, out);
    benchmark::DoNotOptimize(out.planets.data());
    return result.ok;
}

void BM_RealTurnAgainstItsDumps(benchmark::State& state) {
    if (!fs::exists(RealGame / "Game.m1")) {
        state.SkipWithError("the game's own files are not beside the repository");
        return;
    }
    turnAgainstDumps(state, RealGame);
}

void BM_WrittenTurnAgainstItsDumps(benchmark::State& state) {
    static const fs::path folder = writeLargeGame(static_cast<int>(state.range(0)));
    turnAgainstDumps(state, folder);
}

// The load into tables: `state.range(0)` 0 reads and merges, 1 builds every table.
void loadRealGame(benchmark::State& state) {
    if (!fs::exists(RealGame / "Game.m1")) {
        state.SkipWithError("the game's own files are not beside the repository");
        return;
    }
    loadAgainstDumps(state, RealGame, 2492, state.range(0) == 0 ? readTables : buildTables);
}

void loadWrittenGame(benchmark::State& state) {
    static const fs::path folder = writeLargeGame(945);
    loadAgainstDumps(state, folder, 2400 + test::SampleTurn,
                     state.range(0) == 0 ? readTables : buildTables);
}

void BM_RealTurnLoadAgainstItsDumps(benchmark::State& state) {
    loadRealGame(state);
}

void BM_WrittenTurnLoadAgainstItsDumps(benchmark::State& state) {
    loadWrittenGame(state);
}

BENCHMARK(BM_RealTurnAgainstItsDumps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrittenTurnAgainstItsDumps)->Arg(945)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealTurnLoadAgainstItsDumps)
    ->ArgName("build")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrittenTurnLoadAgainstItsDumps)
    ->ArgName("build")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace halvorn

BENCHMARK_MAIN();
