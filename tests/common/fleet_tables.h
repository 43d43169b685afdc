#pragma once

// The fleet table as text, for tests that compare the fleets of two loads of one turn.
#include "model/fleets.h"

#include <string>
#include <vector>

namespace halvorn::test {

// One line per fleet: every column the fleet dump tells (all but Warp), unknown as "?".
inline std::vector<std::string> FleetDumpColumnsOf(const FleetTable& fleets) {
    std::vector<std::string> lines;
    for (const FleetRow& fleet : fleets) {
        std::string line;
        for (int column = 0; column < fleetcol::Count; ++column) {
            if (column == fleetcol::Warp)
                continue;
            const FleetCell cell = FleetColumn(fleet, column);
            line += column ? "|" : "";
            if (cell.kind == FleetCell::Kind::Text)
                line += cell.text;
            else if (cell.kind == FleetCell::Kind::Number)
                line += std::to_string(cell.number);
            else
                line += "?";
        }
        lines.push_back(line);
    }
    return lines;
}

// The fleets that are not sightings of another player's.
inline FleetTable UnseenFleets(const FleetTable& fleets) {
    FleetTable unseen;
    for (const FleetRow& fleet : fleets)
        if (!fleet.seen)
            unseen.push_back(fleet);
    return unseen;
}

} // namespace halvorn::test
