/*
 * Turns the text of a fleet dump into fleet rows and then fills in what the rows leave open.
 * ReadFleetFile makes the rows; PlaceFleetsOnMap and AssignFleetOwners change them in place. The
 * first finds the positions of planets and points in space, the second the owners and, through
 * them, the positions of fleets that others head for. The second leaves alone a position that the
 * first has set.
 */
#include "dumps/fleet_file.h"

#include "dumps/text_lines.h"
#include "model/cell.h"

#include <array>
#include <charconv>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace halvorn {

namespace {

using RowFields = std::array<std::string_view, FleetFieldCount>;

// The names of the number fields, as the header calls them, by field index.
constexpr std::array<const char*, FleetFieldCount> fieldNames{
    "Fleet Name", "X",    "Y",    "Planet", "Destination", "Battle Plan",
    "Ship Cnt",   "Iron", "Bora", "Germ",   "Col",         "Fuel"};

// Splits at every tab; returns how many fields the line has, filling at most FleetFieldCount.
std::size_t splitFields(std::string_view line, RowFields& fields) {
    // An empty line counts as 1 field, and "a", two tabs and "b" as 3 with an empty middle one.
    // Counting goes on past the array's end so that readRow can report the true number.
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        std::size_t end = tab == std::string_view::npos ? line.size() : tab;
        if (count < fields.size())
            fields[count] = line.substr(start, end - start);
        ++count;
        if (tab == std::string_view::npos)
            return count;
        start = tab + 1;
    }
}

bool readWhole(std::string_view text, int32_t& value) {
    text = TrimView(text);
    // One sign at most: from_chars takes a "-" but no "+", so a "+" is passed over only
    // before a digit.
    if (text.size() > 1 && text.front() == '+' && text[1] >= '0' && text[1] <= '9')
        text.remove_prefix(1);
    // The number has to fill the whole trimmed text and fit int32_t. "12a" stores 12 in value and
    // still returns false, so callers must not use the value after a failure.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Of the header's names only the first is compared; for the others their number is enough.
bool isFleetHeader(std::string_view line) {
    RowFields fields;
    return splitFields(line, fields) == FleetFieldCount && TrimView(fields[0]) == fieldNames[0];
}

// The fleet of one row, or the reason the row does not fit.
std::string readRow(std::string_view line, FleetRow& fleet) {
    RowFields fields;
    std::size_t count = splitFields(line, fields);
    if (count != FleetFieldCount)
        return std::to_string(count) + (count == 1 ? " field" : " fields") + " where " +
               std::to_string(FleetFieldCount) + " are wanted";
    if (fields[0].empty())
        return "the fleet has no name";
    // Pairs each field's index with the member it fills, so that one loop reads them all and
    // fieldNames[index] names the field that failed.
    const std::array<std::pair<int, int32_t*>, 8> numbers{{{1, &fleet.x},
                                                           {2, &fleet.y},
                                                           {6, &fleet.ships},
                                                           {7, &fleet.iron},
                                                           {8, &fleet.bora},
                                                           {9, &fleet.germ},
                                                           {10, &fleet.colonists},
                                                           {11, &fleet.fuel}}};
    for (const auto& [index, target] : numbers)
        if (!readWhole(fields[index], *target))
            return std::string(fieldNames[index]) + " \"" + std::string(fields[index]) +
                   "\" is not a whole number";
    fleet.name = fields[0];
    fleet.planet = fields[3];
    // NoDestination ends in a blank, so the field is compared untrimmed. Such a fleet's
    // destination is not assigned, and the later steps pass over an empty one.
    if (fields[4] != NoDestination)
        fleet.destination = fields[4];
    fleet.battlePlan = fields[5];
    return "";
}

// Whether `name` begins with the race's name and a blank.
bool namedForRace(std::string_view name, std::string_view race) {
    // The size test keeps name[race.size()] inside the name. The blank keeps a race from matching
    // part of a longer word: "Ant" fits "Ant Scout" but not "Antares Scout".
    return !race.empty() && name.size() > race.size() && name.starts_with(race) &&
           name[race.size()] == ' ';
}

// The fleet's name without its owner's race in front.
std::string_view ownName(const FleetRow& fleet) {
    std::string_view name = fleet.name;
    // The + 1 drops the blank that namedForRace asked for: with owner "Ant", "Ant Scout" becomes
    // "Scout". The owner must therefore be one that matched this name.
    return fleet.owner.empty() ? name : name.substr(fleet.owner.size() + 1);
}

// A waypoint in deep space, "Space (x, y)", and its position.
bool readSpacePosition(std::string_view destination, int32_t& x, int32_t& y) {
    constexpr std::string_view open = "Space (";
    std::size_t comma = destination.find(", ");
    if (!destination.starts_with(open) || !destination.ends_with(")") ||
        comma == std::string_view::npos)
        return false;
    // In "Space (120, 45)" the comma is at 10 and the size is 15, so x is the 3 characters from 7
    // and y the 2 from 12. The opening holds no comma and the ")" comes after ", ", so neither
    // length can fall below zero.
    return readWhole(destination.substr(open.size(), comma - open.size()), x) &&
           readWhole(destination.substr(comma + 2, destination.size() - comma - 3), y);
}

} // namespace

FleetFile ReadFleetFile(std::string_view text) {
    FleetFile file;
    LineReader lines(text);
    // An empty text keeps the default header, FleetHeader::Missing.
    if (lines.atEnd())
        return file;
    if (!isFleetHeader(lines.readLine())) {
        file.header = FleetHeader::Other;
        return file;
    }
    file.header = FleetHeader::Fleets;
    // Blank lines are counted though they are skipped, so a listed number is the line's place in
    // the file.
    for (std::size_t lineNumber = 2; !lines.atEnd(); ++lineNumber) {
        std::string_view line = lines.readLine();
        if (isBlankLine(line))
            continue;
        FleetRow fleet;
        if (std::string problem = readRow(line, fleet); !problem.empty())
            file.leftOut.push_back({lineNumber, std::move(problem)});
        else
            file.fleets.push_back(std::move(fleet));
    }
    return file;
}

std::vector<std::string> PlaceFleetsOnMap(FleetTable& fleets, const MapFileView& map) {
    // The first line of a name holds the planet, as the planet table finds it.
    std::unordered_map<std::string_view, const MapPlanetOf<std::string_view>*> planets;
    // The keys are views into the map's names, whose text must stay alive during the call. emplace
    // keeps the first planet of a repeated name.
    for (const MapPlanetOf<std::string_view>& planet : map.planets)
        planets.emplace(planet.name, &planet);
    std::vector<std::string> unknown;
    std::unordered_set<std::string_view> unknownSeen;
    for (FleetRow& fleet : fleets) {
        // A planet's name is tried first; only a destination that matches none is read as a point
        // in space.
        if (auto found = planets.find(fleet.destination);
            !fleet.destination.empty() && found != planets.end()) {
            fleet.destX = found->second->x;
            fleet.destY = found->second->y;
        } else if (int32_t x = 0, y = 0; readSpacePosition(fleet.destination, x, y)) {
            fleet.destX = x;
            fleet.destY = y;
        }
        // insert reports true only for a name not seen before, which lists each unknown planet
        // once.
        if (!fleet.planet.empty() && !planets.contains(fleet.planet) &&
            unknownSeen.insert(fleet.planet).second)
            unknown.push_back(fleet.planet);
    }
    return unknown;
}

void AssignFleetOwners(FleetTable& fleets, const RaceTable& races, int32_t raceCount,
                       const std::string& ownRaceName) {
    for (FleetRow& fleet : fleets) {
        fleet.owner.clear();
        fleet.raceIndex = 0;
        for (int r = 1; r <= raceCount; ++r) {
            std::string_view race = races(field::RaceName, r).textValue();
            // The owner starts empty, so the first match is taken and only a longer one replaces
            // it: for "Ant Lords Scout", "Ant" gives way to "Ant Lords".
            if (namedForRace(fleet.name, race) && race.size() > fleet.owner.size()) {
                fleet.owner = race;
                fleet.raceIndex = r;
            }
        }
        if (fleet.owner.empty() && namedForRace(fleet.name, ownRaceName))
            fleet.owner = ownRaceName;
    }
    // Fleets by owner and name without the race; the first row of a name holds it.
    std::map<std::pair<std::string_view, std::string_view>, const FleetRow*> byName;
    // Filled only after the loop above has settled the owners, because the keys are views into the
    // rows' own strings; changing those or moving the rows would spoil the map.
    for (const FleetRow& fleet : fleets)
        if (!fleet.owner.empty())
            byName.emplace(std::pair(std::string_view(fleet.owner), ownName(fleet)), &fleet);
    for (FleetRow& fleet : fleets) {
        if (fleet.destination.empty() || fleet.destX || fleet.owner.empty())
            continue;
        auto found = byName.find({fleet.owner, fleet.destination});
        // A fleet whose destination is its own name gets no position from itself. The others take
        // the target's present x and y, not its destination, so the order of the rows does not
        // matter here.
        if (found != byName.end() && found->second != &fleet) {
            fleet.destX = found->second->x;
            fleet.destY = found->second->y;
        }
    }
}

} // namespace halvorn
