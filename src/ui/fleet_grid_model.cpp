/*
 * Turns the fleet table into the cells the fleet grid displays. One constant array fixes the table
 * column, header text and design width of each grid column, and filling, header texts and sort
 * kinds all go through it, so a column's place in the array is its place in the grid.
 */
#include "ui/fleet_grid_model.h"

#include "ui/game_text.h"

#include <array>

namespace halvorn {

namespace {

// The entry count must equal FleetGridColumnCount: with fewer entries the code still compiles, and
// the columns left over get a null header.
constexpr std::array<FleetGridColumn, FleetGridColumnCount> fleetColumns{{
    {fleetcol::Name, "Fleet Name", 2200},
    {fleetcol::Owner, "Owner", 1000},
    {fleetcol::X, "X", 600},
    {fleetcol::Y, "Y", 600},
    {fleetcol::Planet, "Planet", 1250},
    {fleetcol::Destination, "Destination", 1500},
    {fleetcol::DestX, "Dest X", 650},
    {fleetcol::DestY, "Dest Y", 650},
    {fleetcol::BattlePlan, "Battle Plan", 1250},
    {fleetcol::Ships, "Ships", 600},
    {fleetcol::Iron, "Iron", 650},
    {fleetcol::Bora, "Bora", 650},
    {fleetcol::Germ, "Germ", 650},
    {fleetcol::Colonists, "Colonists", 900},
    {fleetcol::Fuel, "Fuel", 650},
    {fleetcol::Warp, "Warp", 600},
}};

} // namespace

// A j outside the grid makes at() throw std::out_of_range, a negative one included, as it converts
// to a huge index.
const FleetGridColumn& FleetGridColumnAt(int j) {
    return fleetColumns.at(j);
}

GridSortKind FleetSortKindOf(int j) {
    switch (FleetGridColumnAt(j).column) {
    case fleetcol::Name:
    case fleetcol::Owner:
    case fleetcol::Planet:
    case fleetcol::Destination:
    case fleetcol::BattlePlan:
        return GridSortKind::Text;
    default:
        return GridSortKind::Numeric;
    }
}

FleetGridModel::FleetGridModel(QObject* parent) : TintedTableModel(FleetGridColumnCount, parent) {}

void FleetGridModel::fill(const FleetTable& fleets, const RaceColourTable& colours) {
    beginResetModel();
    resetRows(fleets.size());
    for (std::size_t i = 0; i < fleets.size(); ++i) {
        const int row = static_cast<int>(i);
        setTint(row, RaceTint(fleets[i].raceIndex, colours));
        for (int j = 0; j < FleetGridColumnCount; ++j) {
            FleetCell cell = FleetColumn(fleets[i], fleetColumns[j].column);
            // A number is stored as text to show and as a double to sort by, so 9 sorts before 10.
            // A cell of neither kind is left as resetRows made it.
            if (cell.kind == FleetCell::Kind::Number)
                setCell(row, j, QString::number(cell.number), static_cast<double>(cell.number));
            else if (cell.kind == FleetCell::Kind::Text)
                setCell(row, j, FromGameText(cell.text));
        }
    }
    endResetModel();
}

QVariant FleetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < FleetGridColumnCount)
        return QString::fromLatin1(fleetColumns[section].header);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace halvorn
