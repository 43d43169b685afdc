#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// How many ships of one design a fleet holds.
struct DesignCount {
    std::string design;
    int32_t ships = 0;
};

// One fleet. Positions are in the universe's own coordinates (those of the map file), texts in
// the game's Windows-1252 bytes.
struct FleetRow {
    // The whole name as the game writes it, the owner's race name in front.
    std::string name;
    // The race whose name begins the fleet's name; "" when no race of the game does.
    std::string owner;
    // The owner's place in the race table (1..RaceCount, which gives the colour); 0 when the
    // owner owns no planet or is unknown.
    int32_t raceIndex = 0;
    int32_t x = 0;
    int32_t y = 0;
    // The planet orbited; "" in deep space.
    std::string planet;
    // The next waypoint: a planet's name or another fleet's name without the race; "" when the
    // fleet has no further waypoint. Its position when the planet or fleet is known.
    std::string destination;
    std::optional<int32_t> destX;
    std::optional<int32_t> destY;
    std::string battlePlan;
    int32_t ships = 0;
    int32_t iron = 0;
    int32_t bora = 0;
    int32_t germ = 0;
    int32_t colonists = 0;
    int32_t fuel = 0;
    // Whether cargo and fuel are known: not for another player's fleet seen without them.
    bool cargoKnown = true;
    // The warp of its next leg; the fleet dump does not tell it.
    std::optional<int32_t> warp;
    // Ships per design, where a turn file tells them (empty otherwise).
    std::vector<DesignCount> designs;
    // Another player's fleet, as far as this player's scanners saw it.
    bool seen = false;
    // A seen fleet on the move: the direction it was seen heading in, as a step in the
    // universe's coordinates whose length is not the distance it goes.
    std::optional<int32_t> headingX;
    std::optional<int32_t> headingY;
    // A seen fleet's mass in kT.
    std::optional<int64_t> mass;
};

// The fleets of the game on display, in the order they were read.
using FleetTable = std::vector<FleetRow>;

// The fleet table's columns, as the batch tool and the tables name them.
namespace fleetcol {
enum Column : int {
    Name = 0,
    Owner,
    RaceIndex,
    X,
    Y,
    Planet,
    Destination,
    DestX,
    DestY,
    BattlePlan,
    Ships,
    Iron,
    Bora,
    Germ,
    Colonists,
    Fuel,
    Warp,
    Count, // how many columns there are, not a column
};
const char* name(int column);
} // namespace fleetcol

// One cell of the fleet table: nothing known, a text (Windows-1252) or a whole number.
struct FleetCell {
    enum class Kind { Unknown, Text, Number };
    Kind kind = Kind::Unknown;
    std::string_view text;
    int64_t number = 0;
};

// The fleet's value in the column. An empty name, an owner without place in the race table
// (race index 0), a fleet without further waypoint and the cargo and fuel of a fleet seen
// without them are unknown.
FleetCell FleetColumn(const FleetRow& fleet, int column);

} // namespace halvorn
