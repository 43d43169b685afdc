/*
 * Writes a player's own fleets as rows of text and supplies the naming rules that the fleet table
 * uses too. MakeFleetDumpText checks the map against the turn's universe, finds the player's race,
 * then sorts the own fleets and hands each to appendRow. The map check comes first because planet
 * ids are used directly as indexes into the map's planets. The name functions search the turn from
 * front to back and make up a numbered name when nothing matches.
 */
#include "turnfiles/fleet_dump.h"

#include "dumps/fleet_file.h"
#include "turnfiles/dump_line.h"
#include "turnfiles/game_files.h"
#include "turnfiles/planet_dump.h"

#include <algorithm>
#include <numeric>

namespace halvorn {

// The order must match the calls in appendRow: seven fields up to the ship count, then the five
// cargo amounts, 12 in all.
const std::array<std::string, FleetDumpColumns> FleetDumpHeader = {
    "Fleet Name", "X",    "Y",    "Planet", "Destination", "Battle Plan",
    "Ship Cnt",   "Iron", "Bora", "Germ",   "Col",         "Fuel"};

namespace {

// Matches the owner as well as the id, since two players' fleets can share an id. The pointer
// leads into the turn's own list of fleets.
const GameFleet* findOwnFleet(const PlayerTurn& game, int id) {
    for (const GameFleet& fleet : game.turn.fleets)
        if (fleet.full && fleet.owner == game.turn.header.player && fleet.id == id)
            return &fleet;
    return nullptr;
}

void appendRow(const PlayerTurn& game, const std::string& race, const MapFile& map,
               const GameFleet& fleet, std::string& text) {
    DumpLine line(text);
    line.field(race + " " + FleetName(game, fleet));
    line.number(fleet.x).number(fleet.y);
    // Both -1 (in space) and an id past the end of the map leave the Planet field empty.
    const bool atPlanet =
        fleet.planet >= 0 && static_cast<std::size_t>(fleet.planet) < map.planets.size();
    line.field(atPlanet ? std::string_view(map.planets[fleet.planet].name) : std::string_view());
    // Kept in a variable because the next line takes a view of it.
    const std::string destination = FleetDestination(game, map, fleet);
    line.field(destination.empty() ? NoDestination : std::string_view(destination));
    line.field(BattlePlanName(game, fleet.battlePlan));
    // The 64-bit start value makes the whole sum 64-bit.
    line.number(std::accumulate(fleet.shipCounts.begin(), fleet.shipCounts.end(), int64_t{0}));
    for (int64_t amount : fleet.cargo)
        line.number(amount);
    line.end();
}

} // namespace

std::string ShipDesignName(const PlayerTurn& game, int owner, int number) {
    // Starbase designs are passed over, so one with the same number cannot lend its name to a
    // ship.
    for (const GameDesign& design : game.turn.designs)
        if (design.owner == owner && !design.starbase && design.number == number)
            return design.name;
    return "Design " + std::to_string(number + 1);
}

std::string FleetName(const PlayerTurn& game, const GameFleet& fleet) {
    if (fleet.name)
        return *fleet.name;
    // The index of a count is its design number: with counts 0, 0, 3 and id 1, the name is that of
    // design 2 followed by " #2".
    auto first = std::find_if(fleet.shipCounts.begin(), fleet.shipCounts.end(),
                              [](int count) { return count > 0; });
    // A fleet without ships is named after design 0.
    int slot =
        first == fleet.shipCounts.end() ? 0 : static_cast<int>(first - fleet.shipCounts.begin());
    return ShipDesignName(game, fleet.owner, slot) + " #" + std::to_string(fleet.id + 1);
}

// Only planet targets were seen in the game's dumps; the forms for a fleet the turn does not
// hold and for deep space are unchecked against the game.
std::string FleetDestination(const PlayerTurn& game, const MapFile& map, const GameFleet& fleet) {
    if (fleet.waypoints.size() < 2)
        return "";
    const Waypoint& next = fleet.waypoints[1];
    // A planet target outside the map falls through to the "Space" form, with the waypoint's own
    // coordinates.
    if (next.targetKind == Waypoint::PlanetTarget && next.target >= 0 &&
        static_cast<std::size_t>(next.target) < map.planets.size())
        return map.planets[next.target].name;
    if (next.targetKind == Waypoint::FleetTarget) {
        // Only own fleets are searched, so another player's fleet with id 4 as target reads "Fleet
        // #5".
        if (const GameFleet* target = findOwnFleet(game, next.target))
            return FleetName(game, *target);
        return "Fleet #" + std::to_string(next.target + 1);
    }
    return "Space (" + std::to_string(next.x) + ", " + std::to_string(next.y) + ")";
}

// Unchecked against the game for a plan the file does not name.
std::string BattlePlanName(const PlayerTurn& game, int number) {
    for (const BattlePlan& plan : game.turn.battlePlans)
        if (plan.number == number)
            return plan.name;
    return "Plan " + std::to_string(number + 1);
}

Result<std::string> MakeFleetDumpText(const PlayerTurn& game, const MapFile& map,
                                      const std::string& mapName) {
    if (Status matches = CheckMapMatchesUniverse(map, mapName, game); !matches)
        return Failure{matches.reason()};
    const GamePlayer* race = FindPlayer(game.turn, game.turn.header.player);
    if (!race)
        return Failure{game.names.turn + " holds no player block of its own player"};
    std::vector<const GameFleet*> own;
    for (const GameFleet& fleet : game.turn.fleets)
        if (fleet.full && fleet.owner == game.turn.header.player)
            own.push_back(&fleet);
    // Sorts pointers, so the turn keeps its file order.
    std::stable_sort(own.begin(), own.end(),
                     [](const GameFleet* a, const GameFleet* b) { return a->id < b->id; });
    std::string text;
    DumpLine(text).fields(FleetDumpHeader).end();
    for (const GameFleet* fleet : own)
        appendRow(game, race->raceName, map, *fleet, text);
    return text;
}

} // namespace halvorn
