// The turn history on the 945-planet game of sixteen players: recording a turn, reading 200
// recorded turns for the chart and the changes, and opening the "Turn History" window on them
// (that one needs Qt Widgets and Charts, which this benchmark gets by linking halvorn_ui).
#include "bench_game.h"
#include "history/turn_changes.h"
#include "history/turn_figures.h"
#include "history/turn_fleets.h"
#include "history/turn_record.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#if __has_include(<QChartView>)
#include "offscreen_main.h"
#include "ui/turn_history_window.h"

#include <QApplication>
#endif

namespace halvorn {
namespace {

namespace fs = std::filesystem;

constexpr int HistoryTurns = 200;
constexpr int FirstYear = 2400;

struct HistoryGame {
    ProgramState program;
    MainWindowState window;
    HistoryGame() { LoadBenchGame(program, window); }
};

const HistoryGame& Game() {
    static const HistoryGame game;
    return game;
}

fs::path BenchFolder() {
    fs::path folder = fs::temp_directory_path() / "halvorn-bench-history";
    fs::create_directories(folder);
    return folder;
}

// The value read, or the reason thrown: a benchmark cannot go on without it.
template <class T> T Must(Result<T> read) {
    if (!read)
        throw std::runtime_error(read.reason());
    return *std::move(read);
}

std::unique_ptr<HistoryFile> OpenFresh(const fs::path& path) {
    fs::remove(path);
    return Must(OpenHistory(path.string(), HistoryAccess::Record));
}

// The turn with its fleets (the game's fleet dump) unless `withFleets` is false.
void Record(HistoryFile& file, int year, bool withFleets = true) {
    TurnTables turn = TurnTablesOf(Game().program, Game().window, year);
    if (!withFleets)
        turn.fleets = nullptr;
    if (Status recorded = RecordTurn(file, turn).status(); !recorded)
        throw std::runtime_error(recorded.reason());
}

// A history of 200 turns of the game, made once per run.
const std::string& History200() {
    static const std::string path = [] {
        fs::path file = BenchFolder() / "Game-history-200.sqlite";
        std::unique_ptr<HistoryFile> history = OpenFresh(file);
        for (int k = 0; k < HistoryTurns; ++k)
            Record(*history, FirstYear + k);
        std::printf("history of %d turns of %d planets and %d races: %ju bytes\n", HistoryTurns,
                    Game().window.PlanetCount, Game().window.RaceCount,
                    static_cast<uintmax_t>(fs::file_size(file)));
        return file.string();
    }();
    return path;
}

std::unique_ptr<HistoryFile> OpenForReading(const std::string& path) {
    return Must(OpenHistory(path, HistoryAccess::Read));
}

// A new year each time, into a history that grows as a game's would. Arg 1: with the game's
// fleets, 0: the planets and races alone.
void BM_RecordNewTurn945(benchmark::State& state) {
    std::unique_ptr<HistoryFile> history = OpenFresh(BenchFolder() / "Game-history-new.sqlite");
    int year = FirstYear;
    for (auto _ : state)
        Record(*history, year++, state.range(0) == 1);
    state.SetItemsProcessed(state.iterations() * Game().window.PlanetCount);
    state.counters["fleets"] = static_cast<double>(Game().window.fleets.size());
}
BENCHMARK(BM_RecordNewTurn945)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same year again: its rows are removed and written anew.
void BM_RecordSameTurnAgain945(benchmark::State& state) {
    std::unique_ptr<HistoryFile> history = OpenFresh(BenchFolder() / "Game-history-again.sqlite");
    for (auto _ : state)
        Record(*history, FirstYear);
}
BENCHMARK(BM_RecordSameTurnAgain945)->Unit(benchmark::kMillisecond);

// The last of 200 turns again, into a copy of that history: the whole file is checked for
// damage before each turn is written.
void BM_RecordLastOf200TurnsAgain(benchmark::State& state) {
    fs::path copy = BenchFolder() / "Game-history-200-again.sqlite";
    fs::copy_file(History200(), copy, fs::copy_options::overwrite_existing);
    std::unique_ptr<HistoryFile> history = Must(OpenHistory(copy.string(), HistoryAccess::Record));
    for (auto _ : state)
        Record(*history, FirstYear + HistoryTurns - 1);
}
BENCHMARK(BM_RecordLastOf200TurnsAgain)->Unit(benchmark::kMillisecond);

// Opening the file, reading every turn's races and building the lines of one figure.
void BM_ReadChartOf200Turns(benchmark::State& state) {
    const std::string& path = History200();
    for (auto _ : state) {
        std::unique_ptr<HistoryFile> history = OpenForReading(path);
        std::vector<TurnSummary> turns = Must(ReadTurnSummaries(*history));
        std::vector<RaceSeries> series = BuildFigureSeries(turns, TurnFigure::Population);
        benchmark::DoNotOptimize(series.data());
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(path));
}
BENCHMARK(BM_ReadChartOf200Turns)->Unit(benchmark::kMillisecond);

// The change list of the last two of 200 turns.
void BM_ReadChangesOfTheLastTwoOf200Turns(benchmark::State& state) {
    std::unique_ptr<HistoryFile> history = OpenForReading(History200());
    for (auto _ : state) {
        std::vector<PlanetChange> changes = Must(
            ReadTurnChanges(*history, FirstYear + HistoryTurns - 2, FirstYear + HistoryTurns - 1));
        benchmark::DoNotOptimize(changes.data());
    }
}
BENCHMARK(BM_ReadChangesOfTheLastTwoOf200Turns)->Unit(benchmark::kMillisecond);

// The fleets that appeared or vanished between the last two of 200 turns.
void BM_ReadFleetChangesOfTheLastTwoOf200Turns(benchmark::State& state) {
    std::unique_ptr<HistoryFile> history = OpenForReading(History200());
    for (auto _ : state) {
        FleetComparison fleets = Must(
            ReadFleetChanges(*history, FirstYear + HistoryTurns - 2, FirstYear + HistoryTurns - 1));
        benchmark::DoNotOptimize(fleets.changes.data());
    }
}
BENCHMARK(BM_ReadFleetChangesOfTheLastTwoOf200Turns)->Unit(benchmark::kMillisecond);

#if __has_include(<QChartView>)
// "Turn History..." without waiting for the user: open and read the file, build the window,
// show, lay out and paint it, then close it.
void BM_OpenTurnHistoryWindow200(benchmark::State& state) {
    const std::string& path = History200();
    for (auto _ : state) {
        std::unique_ptr<TurnHistoryWindow> window = Must(OpenTurnHistoryWindow(path));
        window->show();
        QApplication::processEvents();
        window->repaint();
        window->hide();
    }
}
BENCHMARK(BM_OpenTurnHistoryWindow200)->Unit(benchmark::kMillisecond);
#endif

} // namespace
} // namespace halvorn

#if __has_include(<QChartView>)
int main(int argc, char** argv) {
    return halvorn::RunBenchmarksOffscreen<QApplication>(argc, argv);
}
#else
BENCHMARK_MAIN();
#endif
