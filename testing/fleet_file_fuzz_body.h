#pragma once

// What the fleet dump's fuzz target does with one input, shared by the libFuzzer driver and the
// corpus replay test: the input is read as a fleet dump, placed on a small map of the sample
// game's planets and given owners from a small race table, as generation does.

#include "dumps/fleet_file.h"
#include "dumps/text_lines.h"
#include "testing/fuzz_bodies.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace halvorn::fuzz {

// Planets of the sample game, one name twice (the first line holds it), one in Windows-1252.
inline constexpr std::string_view FleetFuzzMap = "#\tX\tY\tName\r\n"
                                                 "7\t1101\t1259\tGalison\r\n"
                                                 "9\t1115\t1251\tNova, Minor\r\n"
                                                 "12\t1154\t1077\tGoryion\r\n"
                                                 "16\t1213\t1171\t\xC6r\xF8\r\n"
                                                 "18\t1245\t1127\tAtheth\r\n"
                                                 "20\t1255\t1215\tSolisum\r\n"
                                                 "25\t1345\t1332\tAthenos\r\n"
                                                 "26\t1400\t1400\tAtheth\r\n";

// A line ends at a line feed (a carriage return before it is dropped), a field at a tab.
inline bool HoldsLineFeedOrTab(std::string_view text) {
    return text.find_first_of("\t\n") != std::string_view::npos;
}

// The fleet dump the game would write of these fleets.
inline std::string FleetDumpOf(const FleetTable& fleets) {
    std::string text =
        "Fleet Name\tX\tY\tPlanet\tDestination\tBattle Plan\tShip Cnt\tIron\tBora\tGerm\tCol\tFuel"
        "\r\n";
    for (const FleetRow& f : fleets) {
        std::string destination =
            f.destination.empty() ? std::string(NoDestination) : f.destination;
        for (const std::string& field :
             {f.name, std::to_string(f.x), std::to_string(f.y), f.planet, destination, f.battlePlan,
              std::to_string(f.ships), std::to_string(f.iron), std::to_string(f.bora),
              std::to_string(f.germ), std::to_string(f.colonists)})
            text += field + "\t";
        text += std::to_string(f.fuel) + "\r\n";
    }
    return text;
}

inline bool SameFleetFields(const FleetRow& a, const FleetRow& b) {
    return a.name == b.name && a.x == b.x && a.y == b.y && a.planet == b.planet &&
           a.destination == b.destination && a.battlePlan == b.battlePlan && a.ships == b.ships &&
           a.iron == b.iron && a.bora == b.bora && a.germ == b.germ && a.colonists == b.colonists &&
           a.fuel == b.fuel;
}

// The rows read and left out: no more than the lines after the header, left-out lines in
// order and inside the file, fields of one line each, nothing the reader does not set.
inline void CheckFleetRows(const FleetFile& file, std::string_view text) {
    Check((file.header == FleetHeader::Missing) == text.empty(), "only an empty dump is missing");
    if (file.header != FleetHeader::Fleets) {
        Check(file.fleets.empty() && file.leftOut.empty(), "nothing is read after another header");
        return;
    }
    const std::size_t lines = CountLines(text);
    Check(file.fleets.size() + file.leftOut.size() < lines, "at most one fleet a line");
    std::size_t previous = 1;
    for (const FleetRowProblem& problem : file.leftOut) {
        Check(problem.line > previous && problem.line <= lines, "left-out lines in order");
        Check(!problem.reason.empty(), "a left-out row says why");
        previous = problem.line;
    }
    for (const FleetRow& fleet : file.fleets) {
        Check(!fleet.name.empty(), "every fleet has a name");
        Check(!HoldsLineFeedOrTab(fleet.name) && !HoldsLineFeedOrTab(fleet.planet) &&
                  !HoldsLineFeedOrTab(fleet.destination) && !HoldsLineFeedOrTab(fleet.battlePlan),
              "a field holds no tab and no line feed");
        Check(fleet.destination != NoDestination, "no waypoint reads as no destination");
        Check(fleet.owner.empty() && fleet.raceIndex == 0 && !fleet.destX && !fleet.destY,
              "owners and destinations are left for later");
    }
}

// Destinations that name a planet of the map take its position (the first line of the name),
// "Space (x, y)" takes that point; the orbits the map lacks are listed once each.
inline void CheckPlacement(const FleetTable& fleets, const std::vector<std::string>& unknown,
                           const MapFileView& map) {
    auto planetNamed = [&map](std::string_view name) {
        return std::find_if(map.planets.begin(), map.planets.end(),
                            [name](const auto& planet) { return planet.name == name; });
    };
    std::unordered_set<std::string_view> listed(unknown.begin(), unknown.end());
    Check(listed.size() == unknown.size(), "each unknown orbit once");
    for (const FleetRow& fleet : fleets) {
        Check(fleet.destX.has_value() == fleet.destY.has_value(), "a destination has X and Y");
        auto planet = planetNamed(fleet.destination);
        if (!fleet.destination.empty() && planet != map.planets.end())
            Check(fleet.destX == planet->x && fleet.destY == planet->y,
                  "a planet destination has the planet's position");
        else if (fleet.destX)
            Check(fleet.destination.starts_with("Space ("),
                  "only a planet or a point in space has a position");
        bool onMap = planetNamed(fleet.planet) != map.planets.end();
        Check(fleet.planet.empty() || onMap || listed.contains(fleet.planet),
              "every orbit the map lacks is listed");
    }
    for (const std::string& name : unknown)
        Check(planetNamed(name) == map.planets.end(), "a listed orbit is on no line of the map");
}

// Owners are races of the table (the longest name when several begin the fleet's name) or the
// own race, always with a blank after the race's name; assigning again changes nothing.
inline void CheckOwners(FleetTable& fleets, const RaceTable& races, int32_t raceCount,
                        const std::string& ownRace) {
    AssignFleetOwners(fleets, races, raceCount, ownRace);
    const FleetTable once = fleets;
    for (const FleetRow& fleet : fleets) {
        Check(fleet.raceIndex >= 0 && fleet.raceIndex <= raceCount, "race index in the table");
        if (fleet.raceIndex > 0)
            Check(races(field::RaceName, fleet.raceIndex).textValue() == fleet.owner,
                  "the race index names the owner");
        else
            Check(fleet.owner.empty() || fleet.owner == ownRace, "no race listed: the own race");
        if (!fleet.owner.empty())
            Check(fleet.name.size() > fleet.owner.size() && fleet.name.starts_with(fleet.owner) &&
                      fleet.name[fleet.owner.size()] == ' ',
                  "the owner's name and a blank begin the fleet's name");
        for (int r = 1; r <= raceCount; ++r) {
            std::string race(races(field::RaceName, r).textValue());
            if (fleet.name.starts_with(race + " "))
                Check(fleet.owner.size() >= race.size(), "the longest race name wins");
        }
    }
    AssignFleetOwners(fleets, races, raceCount, ownRace);
    for (std::size_t i = 0; i < fleets.size(); ++i)
        Check(fleets[i].owner == once[i].owner && fleets[i].raceIndex == once[i].raceIndex &&
                  fleets[i].destX == once[i].destX && fleets[i].destY == once[i].destY,
              "owners assigned again are the same");
}

// The fleet dump: read, written back as the game writes it and read again to the same rows,
// placed on the map and given owners.
inline void FuzzFleetFile(std::string_view text) {
    FleetFile file = ReadFleetFile(text);
    CheckFleetRows(file, text);

    const std::string again = FleetDumpOf(file.fleets);
    FleetFile reread = ReadFleetFile(again);
    Check(reread.header == FleetHeader::Fleets && reread.leftOut.empty() &&
              std::equal(file.fleets.begin(), file.fleets.end(), reread.fleets.begin(),
                         reread.fleets.end(), SameFleetFields),
          "the rows written as the game writes them read back the same");

    const MapFileView map = ReadMapFileView(FleetFuzzMap);
    std::vector<std::string> unknown = PlaceFleetsOnMap(file.fleets, map);
    CheckPlacement(file.fleets, unknown, map);

    // "Humanoids" begins "Humanoids Stalwart", so the longer name must win where both fit.
    static const RaceTable races = [] {
        RaceTable table;
        const char* const names[] = {"Humanoids", "Rabbitoids", "Humanoids Stalwart", "Nova,"};
        for (int r = 1; r <= 4; ++r)
            table(field::RaceName, r) = Cell::text(names[r - 1]);
        return table;
    }();
    CheckOwners(file.fleets, races, 4, "Insectoids");
}

} // namespace halvorn::fuzz
