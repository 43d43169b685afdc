#pragma once

#include "model/fleets.h"
#include "model/tables.h"
#include "ui/planet_grid_model.h"
#include "ui/tinted_table_model.h"

namespace halvorn {

// The fleet grid's columns: the fleet table's but the race index, which tints the row.
constexpr int FleetGridColumnCount = fleetcol::Count - 1;

struct FleetGridColumn {
    int column;         // the fleet table's column (fleetcol)
    const char* header; // shown in the header row
    double widthTwips;  // design width, 1/1440 inch
};

// The table column, header text and width of fleet grid column j.
const FleetGridColumn& FleetGridColumnAt(int j);

// Text ignoring case for the name, owner, planet, destination and battle plan; numbers for
// the rest.
GridSortKind FleetSortKindOf(int j);

// The fleet grid's cells, filled from the fleet table in table order (row k is fleet k), each
// row in its owner's tint (RaceTint of its race index); plain text only, an unknown value an
// empty cell. The numeric columns keep their numbers for the sort.
class FleetGridModel : public TintedTableModel {
  public:
    explicit FleetGridModel(QObject* parent = nullptr);

    void fill(const FleetTable& fleets, const RaceColourTable& colours);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
};

} // namespace halvorn
