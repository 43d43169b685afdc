/*
 * Writes the planet dump text from a combined player's turn, and splits such text back into rows.
 * MakePlanetDumpText first makes sure that the map fits the universe and that the turn holds the
 * player's own race, then picks one report per planet and appends a row for each. That order
 * matters, because the rows look up names in the map by planet id with no check of their own.
 * MakePlanetDumpRows makes the text and splits it, so rows and text come from the same code.
 */
#include "turnfiles/planet_dump.h"

#include "dumps/text_lines.h"
#include "turnfiles/dump_line.h"
#include "turnfiles/dump_rules.h"
#include "turnfiles/game_files.h"

namespace halvorn {

// appendRow writes its fields in this same order, so a column moved or added here must be moved or
// added there too.
const PlanetDumpRow PlanetDumpHeader = {"Planet Name", "Owner",   "Starbase Type",    "Report Age",
                                        "Population",  "Value",   "Production Queue", "Mines",
                                        "Factories",   "Def %",   "S Iron",           "S Bora",
                                        "S Germ",      "Iron MR", "Bora MR",          "Germ MR",
                                        "Iron MC",     "Bora MC", "Germ MC",          "Resources"};

namespace {

// A planet's latest report: from the turn file, or else from the history file.
struct PlanetReport {
    // Points into the PlayerTurn's own planet lists, so a report must not outlive it; null where
    // neither file has the planet.
    const GamePlanet* planet = nullptr;
    bool thisTurn = false;
};

// Gives an empty name without a starbase, and plain "Starbase" when no design matches. A match
// needs the starbase flag, the owner and the number together.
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

// Planet numbers beyond the universe were refused when the files were combined; a turn put
// together otherwise has them left out rather than read past the table.
std::vector<PlanetReport> latestReports(const PlayerTurn& game) {
    // One slot per planet of the universe, indexed by the 0-based id, which puts the rows in
    // planet number order without sorting.
    std::vector<PlanetReport> reports(game.universe.planets.size());
    auto note = [&reports](const GamePlanet& planet, bool thisTurn) {
        if (planet.id >= 0 && static_cast<std::size_t>(planet.id) < reports.size())
            reports[planet.id] = {&planet, thisTurn};
    };
    // The history goes in first so that the turn's reports overwrite it: a planet in both files
    // ends with thisTurn true.
    if (game.history)
        for (const GamePlanet& planet : game.history->planets)
            note(planet, false);
    for (const GamePlanet& planet : game.turn.planets)
        note(planet, true);
    return reports;
}

// What the game shows of a planet the player does not own: unchecked against the game, whose
// sample has none of another player; the population is the report's estimate, and what only
// the owner knows stays empty. Surface minerals known without an owner mean remote mining.
void appendRow(const PlayerTurn& game, const GamePlayer& race, const MapFile& map,
               const PlanetReport& report, std::string& text) {
    const GamePlanet& planet = *report.planet;
    const bool own = planet.full;
    // Whichever branch is taken below must add the same number of fields, or the later columns of
    // the row shift.
    DumpLine line(text);
    line.field(map.planets[planet.id].name);
    line.field(planet.owner >= 0 ? RaceNameOfPlayer(game, planet.owner) : "");
    line.field(starbaseName(game, planet));
    // In turns: a report of turn 37 in a turn 40 file has age 3. With no report turn the age
    // counts from turn 0.
    line.number(report.thisTurn ? 0 : game.turn.header.turn - planet.reportTurn.value_or(0));
    if (own)
        line.number(planet.population);
    else if (planet.owner >= 0 && planet.hasEstimate)
        line.number(planet.populationEstimate);
    else
        line.field("");
    // The value is for the player's own race, whoever owns the planet.
    if (planet.hasEnvironment)
        line.field(PercentText(PlanetValue(race.habitability, planet.environment)));
    else
        line.field("");
    // Four columns, queue, mines, factories and defences, matched by the four empty ones for a
    // planet of another or of no owner.
    if (own)
        line.field(QueueText(planet.queue, game.turn.designs, planet.owner))
            .number(planet.mines)
            .number(planet.factories)
            .field(DefenceCoverageText(planet.defences, race.techLevels[0]));
    else
        line.empty(4);
    for (int64_t amount : planet.surfaceMinerals)
        line.number(amount);
    // Three rates when owned; otherwise three times -1 if the surface is known, or three empty
    // fields.
    if (own)
        for (int64_t rate : MiningRates(planet, race.economy))
            line.number(rate);
    else if (planet.hasSurface)
        line.field("-1").field("-1").field("-1");
    else
        line.empty(3);
    if (planet.hasEnvironment)
        for (int concentration : planet.concentrations)
            line.number(concentration);
    else
        line.empty(3);
    if (own)
        line.number(PlanetResources(planet, race.economy));
    else
        line.field("");
    line.end();
}

} // namespace

Status CheckMapMatchesUniverse(const MapFile& map, const std::string& mapName,
                               const PlayerTurn& game) {
    const std::vector<UniversePlanet>& planets = game.universe.planets;
    // The sizes are compared first, so the loop can index both lists. Map lines must be numbered
    // from 1 in order: index 0 has number 1. After this a planet id picks the same planet in the
    // map and in the universe.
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

// "Player N" is unchecked against the game: its sample has no planet of a player whose race
// the files do not name.
std::string RaceNameOfPlayer(const PlayerTurn& game, int owner) {
    // The turn's player block wins over the history's. Without either, owner 2 becomes "Player 3".
    const GamePlayer* player = FindPlayer(game.turn, owner);
    if (!player && game.history)
        player = FindPlayer(*game.history, owner);
    return player ? player->raceName : "Player " + std::to_string(owner + 1);
}

Result<std::string> MakePlanetDumpText(const PlayerTurn& game, const MapFile& map,
                                       const std::string& mapName) {
    if (Status matches = CheckMapMatchesUniverse(map, mapName, game); !matches)
        return Failure{matches.reason()};
    // The rows need this race's habitability, economy and tech levels. ReadTurnFile asks for the
    // same, but a PlayerTurn can also be put together without it.
    const GamePlayer* race = FindPlayer(game.turn, game.turn.header.player);
    if (!race || !race->fullData)
        return Failure{game.names.turn + " holds no player block of its own player"};
    // The size reserved is only a guess: 30 planets in the turn and 70 in the history make 100 *
    // 101 characters, a planet in both counting twice. Longer text just grows the string.
    std::string text;
    // Most rows are under a hundred characters.
    text.reserve(
        100 * (game.turn.planets.size() + (game.history ? game.history->planets.size() : 0) + 1));
    DumpLine(text).fields(PlanetDumpHeader).end();
    for (const PlanetReport& report : latestReports(game))
        if (report.planet)
            appendRow(game, *race, map, report, text);
    return text;
}

std::vector<PlanetDumpRow> SplitPlanetDump(std::string_view text) {
    std::vector<PlanetDumpRow> rows;
    LineReader lines(text);
    // Drops the header line without comparing it to PlanetDumpHeader.
    lines.readLine();
    while (!lines.atEnd()) {
        std::string_view line = lines.readLine();
        PlanetDumpRow& row = rows.emplace_back();
        // Fills all the columns whatever the line holds: "A", tab, tab, "B" gives "A", "", "B" and
        // then empty fields, because after the last tab `line` is empty. Text beyond the last
        // column is dropped. The fields are copies, so the rows may outlive `text`.
        for (std::string& field : row) {
            const std::size_t tab = line.find('\t');
            field = std::string(line.substr(0, tab));
            line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        }
    }
    return rows;
}

Result<std::vector<PlanetDumpRow>> MakePlanetDumpRows(const PlayerTurn& game, const MapFile& map,
                                                      const std::string& mapName) {
    Result<std::string> text = MakePlanetDumpText(game, map, mapName);
    if (!text)
        return Failure{text.reason()};
    return SplitPlanetDump(*text);
}

} // namespace halvorn
