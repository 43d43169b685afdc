// The fleet table of a turn with a few thousand fleets: made from the turn file read (the own
// fleets in full, as many others' seen) against reading the fleet dump of the same own fleets.
#include "dumps/fleet_file.h"
#include "testing/turn_game_sample.h"
#include "turnfiles/fleet_dump.h"
#include "turnfiles/fleet_table.h"

#include <benchmark/benchmark.h>

namespace halvorn {
namespace {

constexpr int Planets = 945;
constexpr int FleetsEachSide = 1400;

struct FleetTurn {
    PlayerTurn game;
    std::string mapText;
    MapFile map;
    std::string fleetDump;
};

// The sample turn grown to `Planets` planets and twice `FleetsEachSide` fleets, each heading
// for a planet; the own ones alternate between named and unnamed.
const FleetTurn& Turn() {
    static const FleetTurn turn = [] {
        test::TurnGameSample sample = test::MakeTurnGameSample();
        test::SpreadSamplePlanets(sample.universe, Planets);
        const GameFleet own = sample.turn.fleets[1];
        const GameFleet seen = sample.turn.fleets[2];
        sample.turn.fleets.clear();
        for (int i = 0; i < FleetsEachSide; ++i) {
            GameFleet mine = own;
            mine.id = i;
            mine.planet = i % 2 ? -1 : i % Planets;
            mine.waypoints[1].target = (i * 31) % Planets;
            if (i % 2)
                mine.name.reset();
            GameFleet theirs = seen;
            theirs.id = i;
            theirs.planet = i % 3 ? -1 : (i * 17) % Planets;
            sample.turn.fleets.push_back(mine);
            sample.turn.fleets.push_back(theirs);
        }
        FleetTurn made;
        made.game = *CombineTurnFiles(TurnFileNames{}, sample.universe, sample.turn, std::nullopt,
                                      std::nullopt);
        made.mapText = test::SampleMapText(sample.universe);
        made.map = ReadMapFile(made.mapText);
        made.fleetDump = MakeFleetDumpText(made.game, made.map, "Game.map").valueOr("");
        return made;
    }();
    return turn;
}

void BM_FleetTableFromTheTurnFile(benchmark::State& state) {
    const FleetTurn& turn = Turn();
    for (auto _ : state) {
        TurnFleetTable table;
        if (!AddTurnFleets(turn.game, turn.map, "Game.map", table)) {
            state.SkipWithError("the map is not the turn's universe");
            break;
        }
        benchmark::DoNotOptimize(table.fleets.data());
    }
    state.counters["fleets"] = static_cast<double>(Turn().game.turn.fleets.size());
}
BENCHMARK(BM_FleetTableFromTheTurnFile)->Unit(benchmark::kMillisecond);

void BM_FleetTableFromTheFleetDump(benchmark::State& state) {
    const FleetTurn& turn = Turn();
    const MapFileView map = ReadMapFileView(turn.mapText);
    for (auto _ : state) {
        FleetFile file = ReadFleetFile(turn.fleetDump);
        benchmark::DoNotOptimize(PlaceFleetsOnMap(file.fleets, map));
        benchmark::DoNotOptimize(file.fleets.data());
    }
    state.counters["fleets"] = static_cast<double>(FleetsEachSide);
}
BENCHMARK(BM_FleetTableFromTheFleetDump)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace halvorn

BENCHMARK_MAIN();
