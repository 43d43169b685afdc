#include "turnfiles/planet_dump.h"

#include "turnfiles/dump_rules.h"
#include "turnfiles/game_files.h"

namespace halvorn {

const PlanetDumpRow PlanetDumpHeader = {"Planet Name", "Owner",   "Starbase Type",    "Report Age",
                                        "Population",  "Value",   "Production Queue", "Mines",
                                        "Factories",   "Def %",   "S Iron",           "S Bora",
                                        "S Germ",      "Iron MR", "Bora MR",          "Germ MR",
                                        "Iron MC",     "Bora MC", "Germ MC",          "Resources"};

namespace {

namespace column {
constexpr int Name = 0;
constexpr int Owner = 1;
constexpr int Starbase = 2;
constexpr int ReportAge = 3;
constexpr int Population = 4;
constexpr int Value = 5;
constexpr int Queue = 6;
constexpr int Mines = 7;
constexpr int Factories = 8;
constexpr int Defences = 9;
constexpr int Surface = 10;
constexpr int MiningRate = 13;
constexpr int Concentration = 16;
constexpr int Resources = 19;
} // namespace column

// A planet's latest report: from the turn file, or else from the history file.
struct PlanetReport {
    const GamePlanet* planet = nullptr;
    bool thisTurn = false;
};

const GamePlayer* findPlayer(const PlayerTurn& game, int index) {
    if (const GamePlayer* player = FindPlayer(game.turn, index))
        return player;
    return game.history ? FindPlayer(*game.history, index) : nullptr;
}

// Unchecked against the game: its sample has no planet of a player whose race the files do
// not name.
std::string raceName(const PlayerTurn& game, int owner) {
    const GamePlayer* player = findPlayer(game, owner);
    return player ? player->raceName : "Player " + std::to_string(owner + 1);
}

std::string starbaseName(const PlayerTurn& game, const GamePlanet& planet) {
    if (!planet.hasStarbase)
        return "";
    for (const std::vector<GameDesign>* designs :
         {&game.turn.designs, game.history ? &game.history->designs : nullptr}) {
        if (!designs)
            continue;
        for (const GameDesign& design : *designs)
            if (design.starbase && design.owner == planet.owner &&
                design.number == planet.starbaseDesign)
                return design.name;
    }
    return "Starbase";
}

std::vector<PlanetReport> latestReports(const PlayerTurn& game) {
    std::vector<PlanetReport> reports(game.universe.planets.size());
    if (game.history)
        for (const GamePlanet& planet : game.history->planets)
            reports[planet.id] = {&planet, false};
    for (const GamePlanet& planet : game.turn.planets)
        reports[planet.id] = {&planet, true};
    return reports;
}

void fillOwnColumns(const PlayerTurn& game, const GamePlayer& race, const GamePlanet& planet,
                    PlanetDumpRow& row) {
    row[column::Population] = std::to_string(planet.population);
    row[column::Queue] = QueueText(planet.queue, game.turn.designs, planet.owner);
    row[column::Mines] = std::to_string(planet.mines);
    row[column::Factories] = std::to_string(planet.factories);
    row[column::Defences] = DefenceCoverageText(planet.defences, race.techLevels[0]);
    std::array<int64_t, 3> rates = MiningRates(planet, race.economy);
    for (int mineral = 0; mineral < 3; ++mineral)
        row[column::MiningRate + mineral] = std::to_string(rates[mineral]);
    row[column::Resources] = std::to_string(PlanetResources(planet, race.economy));
}

// Unchecked against the game, whose sample has no planet of another player: the population
// is the report's estimate, and what only the owner knows stays empty.
void fillOtherColumns(const GamePlanet& planet, PlanetDumpRow& row) {
    if (planet.owner >= 0 && planet.hasEstimate)
        row[column::Population] = std::to_string(planet.populationEstimate);
    if (planet.hasSurface)
        for (int mineral = 0; mineral < 3; ++mineral)
            row[column::MiningRate + mineral] = "-1";
}

PlanetDumpRow makeRow(const PlayerTurn& game, const GamePlayer& race, const MapFile& map,
                      const PlanetReport& report) {
    const GamePlanet& planet = *report.planet;
    PlanetDumpRow row;
    row[column::Name] = map.planets[planet.id].name;
    if (planet.owner >= 0)
        row[column::Owner] = raceName(game, planet.owner);
    row[column::Starbase] = starbaseName(game, planet);
    int age = report.thisTurn ? 0 : game.turn.header.turn - planet.reportTurn.value_or(0);
    row[column::ReportAge] = std::to_string(age);
    if (planet.hasEnvironment) {
        row[column::Value] = PercentText(PlanetValue(race.habitability, planet.environment));
        for (int mineral = 0; mineral < 3; ++mineral)
            row[column::Concentration + mineral] = std::to_string(planet.concentrations[mineral]);
    }
    for (int mineral = 0; mineral < 3; ++mineral)
        row[column::Surface + mineral] = std::to_string(planet.surfaceMinerals[mineral]);
    if (planet.full)
        fillOwnColumns(game, race, planet, row);
    else
        fillOtherColumns(planet, row);
    return row;
}

} // namespace

Status CheckMapMatchesUniverse(const MapFile& map, const std::string& mapName,
                               const PlayerTurn& game) {
    const std::vector<UniversePlanet>& planets = game.universe.planets;
    bool matches = map.planets.size() == planets.size();
    for (std::size_t i = 0; matches && i < planets.size(); ++i) {
        const MapPlanet& line = map.planets[i];
        matches = line.number == static_cast<int>(i) + 1 && line.x == planets[i].x &&
                  line.y == planets[i].y;
    }
    if (!matches)
        return Failure{mapName + " is not the universe of " + game.names.turn};
    return {};
}

Result<std::vector<PlanetDumpRow>> MakePlanetDumpRows(const PlayerTurn& game, const MapFile& map,
                                                      const std::string& mapName) {
    if (Status matches = CheckMapMatchesUniverse(map, mapName, game); !matches)
        return Failure{matches.reason()};
    const GamePlayer* race = FindPlayer(game.turn, game.turn.header.player);
    if (!race || !race->fullData)
        return Failure{game.names.turn + " holds no player block of its own player"};
    std::vector<PlanetDumpRow> rows;
    for (const PlanetReport& report : latestReports(game))
        if (report.planet)
            rows.push_back(makeRow(game, *race, map, report));
    return rows;
}

std::string PlanetDumpText(const std::vector<PlanetDumpRow>& rows) {
    std::string text;
    auto appendRow = [&text](const PlanetDumpRow& row) {
        for (int k = 0; k < PlanetDumpColumns; ++k) {
            if (k > 0)
                text += '\t';
            text += row[k];
        }
        text += "\r\n";
    };
    appendRow(PlanetDumpHeader);
    for (const PlanetDumpRow& row : rows)
        appendRow(row);
    return text;
}

} // namespace halvorn
