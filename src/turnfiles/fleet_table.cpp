/*
 * Merges the fleets of several players' turns into one table of rows. AddTurnFleets runs once per
 * turn on the same table: it checks the map, orders the fleets, and lets addFleet insert or
 * replace each row. The table's rowOf holds positions in its fleets, so rows must not be moved or
 * removed between turns. IndexTurnFleetOwners belongs after the last turn, since it finds owners
 * by the race names the rows carry.
 */
#include "turnfiles/fleet_table.h"

#include "turnfiles/fleet_dump.h"
#include "turnfiles/game_files.h"
#include "turnfiles/planet_dump.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace halvorn {

namespace {

bool isOwn(const PlayerTurn& game, const GameFleet& fleet) {
    return fleet.full && fleet.owner == game.turn.header.player;
}

// Counts 2, 0, 1 give 3 ships and two design entries, for designs 0 and 2.
void fillShips(const PlayerTurn& game, const GameFleet& fleet, FleetRow& row) {
    row.ships = std::accumulate(fleet.shipCounts.begin(), fleet.shipCounts.end(), 0);
    for (std::size_t number = 0; number < fleet.shipCounts.size(); ++number)
        if (fleet.shipCounts[number] > 0)
            row.designs.push_back({ShipDesignName(game, fleet.owner, static_cast<int>(number)),
                                   fleet.shipCounts[number]});
}

void fillCargo(const GameFleet& fleet, FleetRow& row) {
    // Tells an unknown cargo from an empty one; when it is false the amounts keep their initial
    // values.
    row.cargoKnown = fleet.hasCargo;
    if (!fleet.hasCargo)
        return;
    // The order follows GameFleet::cargo, and there must be a pointer for each of its entries
    // because the loop below runs over that array's size.
    int32_t* const amounts[] = {&row.iron, &row.bora, &row.germ, &row.colonists, &row.fuel};
    for (std::size_t kind = 0; kind < fleet.cargo.size(); ++kind)
        *amounts[kind] = static_cast<int32_t>(fleet.cargo[kind]);
}

// What a sighting tells beyond position and ships. A fleet standing still is written with both
// steps at their lowest (-127) and warp 0; only the moving ones are given a heading. Unchecked
// against the game: no sample holds a dump of another player's fleets.
void fillSighting(const GameFleet& fleet, FleetRow& row) {
    row.seen = true;
    row.warp = fleet.warp;
    row.mass = fleet.mass;
    if (fleet.warp > 0) {
        row.headingX = fleet.dx;
        row.headingY = fleet.dy;
    }
}

FleetRow makeRow(const PlayerTurn& game, const MapFile& map, const GameFleet& fleet) {
    FleetRow row;
    row.owner = RaceNameOfPlayer(game, fleet.owner);
    row.name = row.owner + " " + FleetName(game, fleet);
    row.x = fleet.x;
    row.y = fleet.y;
    if (fleet.planet >= 0 && static_cast<std::size_t>(fleet.planet) < map.planets.size())
        row.planet = map.planets[fleet.planet].name;
    row.destination = FleetDestination(game, map, fleet);
    // The first waypoint is the present position, so the next leg is at index 1. This must stay
    // ahead of fillSighting, which puts the observed warp in place of this one.
    if (fleet.waypoints.size() >= 2) {
        row.destX = fleet.waypoints[1].x;
        row.destY = fleet.waypoints[1].y;
        row.warp = fleet.waypoints[1].warp;
    }
    fillShips(game, fleet, row);
    fillCargo(fleet, row);
    // A full record of another player's fleet takes neither branch: it gets no battle plan and is
    // not marked seen.
    if (isOwn(game, fleet))
        row.battlePlan = BattlePlanName(game, fleet.battlePlan);
    else if (!fleet.full)
        fillSighting(fleet, row);
    return row;
}

// Works in whichever order the turns arrive: an owner's record overwrites an earlier sighting, and
// a later sighting leaves the owner's record alone. Between two sightings the first one stays.
void addFleet(const PlayerTurn& game, const MapFile& map, const GameFleet& fleet,
              TurnFleetTable& table) {
    // The size before the push is the index the new row will get: with 3 rows in the table, a new
    // fleet is entered as 3. For a known fleet the map stays unchanged.
    auto [found, added] = table.rowOf.try_emplace({fleet.owner, fleet.id}, table.fleets.size());
    if (added)
        table.fleets.push_back(makeRow(game, map, fleet));
    else if (isOwn(game, fleet))
        table.fleets[found->second] = makeRow(game, map, fleet);
}

} // namespace

Status AddTurnFleets(const PlayerTurn& game, const MapFile& map, const std::string& mapName,
                     TurnFleetTable& table) {
    // Comes before any row is added, so a refused turn leaves the table as it was.
    if (Status matches = CheckMapMatchesUniverse(map, mapName, game); !matches)
        return matches;
    std::vector<const GameFleet*> order;
    for (const GameFleet& fleet : game.turn.fleets)
        order.push_back(&fleet);
    // The own fleets first, as the fleet dump lists them; then the others by owner.
    auto rank = [&game](const GameFleet* fleet) {
        // False sorts before true, so the negated test puts the own fleets in front.
        return std::tuple(!isOwn(game, *fleet), fleet->owner, fleet->id);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&rank](const GameFleet* a, const GameFleet* b) { return rank(a) < rank(b); });
    for (const GameFleet* fleet : order)
        addFleet(game, map, *fleet, table);
    return {};
}

void IndexTurnFleetOwners(FleetTable& fleets, const RaceTable& races, int32_t raceCount) {
    for (FleetRow& fleet : fleets) {
        // Zero means "not found" and also keeps the search going; the reset lets the function run
        // again on the same table. The first race with a matching name wins.
        fleet.raceIndex = 0;
        for (int r = 1; r <= raceCount && fleet.raceIndex == 0; ++r)
            if (races(field::RaceName, r).textValue() == fleet.owner)
                fleet.raceIndex = r;
    }
}

} // namespace halvorn
