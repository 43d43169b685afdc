#pragma once

#include "model/tables.h"
#include "ui/tinted_table_model.h"

#include <QColor>
#include <QSortFilterProxyModel>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace halvorn {

// The planet grid shows the first 23 columns of the planet table: grid column j shows table
// column j + 1.
constexpr int GridColumnCount = 23;

struct GridColumn {
    const char* header; // shown in the header row, exactly
    double widthTwips;  // design width, 1/1440 inch
};

// Header text and width of grid column j (0..22).
const GridColumn& GridColumnAt(int j);

// How a grid column sorts: numbers for "#", the co-ordinates and "Population" onwards, text
// ignoring case for "Name", "Owner", "Starbase" and "Age".
enum class GridSortKind { Numeric, Text };
GridSortKind SortKindOf(int j);

// The number a cell text begins with for the numeric sort, read as Val reads it ("45%" -> 45,
// "12.5" -> 12.5, " -3 years" -> -3); nullopt when the text does not begin with a number
// ("Uninhabited", "None", "Remote", "").
std::optional<double> LeadingNumber(std::string_view text);

// Whether a numeric sort key shows before another in a sort in that direction: numbers by their
// value, ascending or descending; a text without a number after every number in both
// directions. Negative when `a` shows first, positive when `b` does, 0 for equal keys.
int CompareNumericKeys(const std::optional<double>& a, const std::optional<double>& b,
                       bool descending);

// The text of grid column j for a planet: "0" where the table holds exactly "Unknown", else the
// cell's text form (game text converted from Windows-1252); "" for an empty cell.
QString GridCellText(const PlanetRow& planet, int j);

// The row's background: the owner's race colour at a third of each component, to the nearest
// whole number (halves to even); black for a planet without owner.
QColor GridRowBackground(const PlanetRow& planet, const RaceColourTable& colours);
// The same tint for the race of race index k (1..MaxRaces); black for any other k.
QColor RaceTint(int k, const RaceColourTable& colours);

// The planet grid's cells, filled from the planet table in planet order (row 0 is the first
// planet); plain text only. A numeric column's cells keep their leading number for the sort.
class PlanetGridModel : public TintedTableModel {
  public:
    explicit PlanetGridModel(QObject* parent = nullptr);

    // Refills with rows 1..planetCount of the table (fewer when the table is shorter).
    void fill(const PlanetTable& planets, int32_t planetCount, const RaceColourTable& colours);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
};

// Sorts a grid's rows for the header presses, each column as its kind says. Numeric columns
// order numbers by value, with texts without a leading number after every number in both
// directions (CompareNumericKeys); text columns ignore case. Equal keys keep the table's order
// in both directions. The rows keep the order of the last press until the next filling.
class GridSortProxy : public QSortFilterProxyModel {
  public:
    using KindOf = GridSortKind (*)(int column);
    GridSortProxy(TintedTableModel* grid, KindOf kindOf, QObject* parent = nullptr);

  protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    // Negative when source row `first` shows before `second` in column j, sorted in the
    // present direction; 0 for equal keys.
    int compareShown(int first, int second, int j) const;

    TintedTableModel* m_grid;
    KindOf m_kindOf;
};

// The planet grid's sort: its columns' kinds as SortKindOf gives them.
class PlanetGridSortProxy : public GridSortProxy {
  public:
    explicit PlanetGridSortProxy(PlanetGridModel* grid, QObject* parent = nullptr)
        : GridSortProxy(grid, SortKindOf, parent) {}
};

} // namespace halvorn
