#pragma once

#include "dumps/map_file.h"
#include "model/fleets.h"
#include "model/tables.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// Fields of a fleet dump row: Fleet Name, X, Y, Planet, Destination, Battle Plan, Ship Cnt,
// Iron, Bora, Germ, Col, Fuel.
constexpr int FleetFieldCount = 12;

// A row of a fleet dump that was left out: its line number (the header is line 1) and why,
// in words that follow "line N: ".
struct FleetRowProblem {
    std::size_t line = 0;
    std::string reason;
};

// What the first line of a fleet dump is: none at all, the header the game writes (it begins
// with "Fleet Name" and has the dump's twelve fields), or something else.
enum class FleetHeader { Missing, Fleets, Other };

struct FleetFile {
    FleetTable fleets;
    FleetHeader header = FleetHeader::Missing;
    std::vector<FleetRowProblem> leftOut;
};

// Parses a fleet dump's text: a header line, then one fleet a line, its twelve fields between
// tabs. A row with another number of fields, without a name or with a number field that is no
// whole number is left out and listed; blank lines are passed over. Owners and positions of
// destinations are left for PlaceFleetsOnMap and AssignFleetOwners. Text after a header that
// is not the fleet dump's is not read.
FleetFile ReadFleetFile(std::string_view text);

// Gives each fleet heading for a planet of the map that planet's position, and each heading for
// a point in deep space, "Space (x, y)", that point. Returns the names
// of the orbited planets that are on no line of the map, each once, in the order of the rows.
std::vector<std::string> PlaceFleetsOnMap(FleetTable& fleets, const MapFileView& map);

// Gives each fleet its owner: the race of the race table (1..raceCount) whose name and a blank
// begin the fleet's name, the longest such name when several do; else the own race when its
// name does (race index 0, as it owns no planet listed). Then a fleet heading for another
// fleet of the same owner, named without the race, takes that fleet's position, unless a
// planet's position was already given.
void AssignFleetOwners(FleetTable& fleets, const RaceTable& races, int32_t raceCount,
                       const std::string& ownRaceName);

// The text of the dump's destination field for a fleet without a further waypoint.
inline constexpr std::string_view NoDestination = "-- ";

} // namespace halvorn
