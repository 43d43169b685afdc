/*
 * Turns one fleet row into cells addressed by column number, and gives those columns their names.
 * Small helpers choose between a known value and an Unknown cell, so FleetColumn mostly just picks
 * the field. Text cells are views into the row's own strings, so the row must outlive the cell and
 * stay unchanged meanwhile.
 */
#include "model/fleets.h"

#include <array>

namespace halvorn {

namespace {

FleetCell text(std::string_view value) {
    return value.empty() ? FleetCell{} : FleetCell{FleetCell::Kind::Text, value, 0};
}

FleetCell number(int64_t value) {
    return FleetCell{FleetCell::Kind::Number, {}, value};
}

FleetCell number(const std::optional<int32_t>& value) {
    // The int32_t widens to int64_t, which overload resolution prefers to wrapping it in an
    // optional again, so this does not call itself.
    return value ? number(*value) : FleetCell{};
}

// A known 0 stays the number 0; without cargoKnown the amount is ignored.
FleetCell cargo(const FleetRow& fleet, int32_t amount) {
    return fleet.cargoKnown ? number(amount) : FleetCell{};
}

} // namespace

const char* fleetcol::name(int column) {
    // The order must match fleetcol::Column. Too many names fail to compile, but a missing one
    // would leave a null pointer at the end.
    static constexpr std::array<const char*, Count> names{
        "Name",        "Owner", "RaceIndex", "X",          "Y",     "Planet",
        "Destination", "DestX", "DestY",     "BattlePlan", "Ships", "Iron",
        "Bora",        "Germ",  "Colonists", "Fuel",       "Warp"};
    return column >= 0 && column < Count ? names[column] : "";
}

FleetCell FleetColumn(const FleetRow& fleet, int column) {
    switch (column) {
    case fleetcol::Name:
        return text(fleet.name);
    case fleetcol::Owner:
        return text(fleet.owner);
    case fleetcol::RaceIndex:
        return fleet.raceIndex > 0 ? number(fleet.raceIndex) : FleetCell{};
    case fleetcol::X:
        return number(fleet.x);
    case fleetcol::Y:
        return number(fleet.y);
    case fleetcol::Planet:
        return text(fleet.planet);
    case fleetcol::Destination:
        return text(fleet.destination);
    case fleetcol::DestX:
        return number(fleet.destX);
    case fleetcol::DestY:
        return number(fleet.destY);
    case fleetcol::BattlePlan:
        return text(fleet.battlePlan);
    case fleetcol::Ships:
        return number(fleet.ships);
    case fleetcol::Iron:
        return cargo(fleet, fleet.iron);
    case fleetcol::Bora:
        return cargo(fleet, fleet.bora);
    case fleetcol::Germ:
        return cargo(fleet, fleet.germ);
    case fleetcol::Colonists:
        return cargo(fleet, fleet.colonists);
    case fleetcol::Fuel:
        return cargo(fleet, fleet.fuel);
    case fleetcol::Warp:
        return number(fleet.warp);
    default:
        return {};
    }
}

} // namespace halvorn
