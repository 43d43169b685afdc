/*
 * Turns the planet table into display texts, sort keys and row tints for a grid, and orders the
 * rows when a header is pressed. The filling derives each cell's text once and takes a numeric
 * column's sort key from that same text, so the grid sorts by what it shows. The sort proxy reads
 * texts and keys back from the model by source row, compares them by the column's kind, and falls
 * back on the table position for ties.
 */
#include "ui/planet_grid_model.h"

#include "model/cell.h"
#include "ui/game_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace halvorn {

namespace {

constexpr std::array<GridColumn, GridColumnCount> gridColumns{{
    {"#", 500},
    {"X Co-ord", 750},
    {"Y Co-ord", 750},
    {"Name", 1250},
    {"Owner", 1000},
    {"Starbase", 1500},
    {"Age", 1000},
    {"Population", 1000},
    {"SOI ", 750},
    {"Hab", 750},
    {"Mines", 750},
    {"Factories", 750},
    {"Resources", 750},
    {"Defenses", 750},
    {"Stored Iron", 1000},
    {"Stored Bora", 1000},
    {"Stored Germ", 1000},
    {"Iron MR", 750},
    {"Bora MR", 750},
    {"Germ MR", 750},
    {"Iron MC", 750},
    {"Bora MC", 750},
    {"Germ MC", 750},
}};

// The text columns form one unbroken run in gridColumns; inserting or moving a column there means
// adjusting these two bounds.
constexpr int FirstTextColumn = 3; // "Name"
constexpr int LastTextColumn = 6;  // "Age"

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The shown text of grid column j, in the game's encoding.
std::string cellGameText(const PlanetRow& planet, int j) {
    // Table column 0 is not shown, so grid column 3, "Name", reads table column 4.
    const Cell& cell = planet[j + 1];
    // The "0" also gives such a cell the sort key 0 in a numeric column, instead of placing it
    // after the numbers.
    if (cell.isText() && cell.textValue() == "Unknown")
        return "0";
    return cell.textForm();
}

} // namespace

const GridColumn& GridColumnAt(int j) {
    // at throws std::out_of_range for j outside 0..22.
    return gridColumns.at(j);
}

GridSortKind SortKindOf(int j) {
    return j >= FirstTextColumn && j <= LastTextColumn ? GridSortKind::Text : GridSortKind::Numeric;
}

// Accepts blanks, one sign and one point, in that order, and then requires a digit: "-.5" passes,
// "- 5" and "." do not. This keeps a text such as "None" apart from a real 0.
std::optional<double> LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i < text.size() && text[i] == '.')
        ++i;
    if (i >= text.size() || !isDigit(text[i]))
        return std::nullopt;
    return Val(text);
}

int CompareNumericKeys(const std::optional<double>& a, const std::optional<double>& b,
                       bool descending) {
    // Decided before the direction is applied: with a = 5 and b empty the result is -1 both
    // ascending and descending.
    if (!a || !b)
        return a.has_value() == b.has_value() ? 0 : (a ? -1 : 1);
    int ascending = (*a > *b) - (*a < *b);
    return descending ? -ascending : ascending;
}

QString GridCellText(const PlanetRow& planet, int j) {
    return FromGameText(cellGameText(planet, j));
}

QColor GridRowBackground(const PlanetRow& planet, const RaceColourTable& colours) {
    return RaceTint(CInt(planet[col::RaceIndex].Val()), colours);
}

QColor RaceTint(int k, const RaceColourTable& colours) {
    // k indexes the colour table directly, so the range is checked before the lookup.
    if (k <= 0 || k > MaxRaces)
        return QColor(0, 0, 0);
    const Rgb& c = colours[k];
    // A component of 200 gives 66.67 and becomes 67.
    return QColor(CInt(c.red / 3.0), CInt(c.green / 3.0), CInt(c.blue / 3.0));
}

PlanetGridModel::PlanetGridModel(QObject* parent) : TintedTableModel(GridColumnCount, parent) {}

void PlanetGridModel::fill(const PlanetTable& planets, int32_t planetCount,
                           const RaceColourTable& colours) {
    // A negative count becomes 0 before the conversion to size_t, where -1 would turn into a huge
    // number and select the whole table.
    std::size_t count = std::min<std::size_t>(planets.size(), std::max(planetCount, 0));
    beginResetModel();
    resetRows(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int row = static_cast<int>(i);
        setTint(row, GridRowBackground(planets[i], colours));
        for (int j = 0; j < GridColumnCount; ++j) {
            std::string text = cellGameText(planets[i], j);
            std::optional<double> number;
            if (SortKindOf(j) == GridSortKind::Numeric)
                number = LeadingNumber(text);
            setCell(row, j, FromGameText(text), number);
        }
    }
    endResetModel();
}

QVariant PlanetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < GridColumnCount)
        return QString::fromLatin1(gridColumns[section].header);
    return QAbstractTableModel::headerData(section, orientation, role);
}

GridSortProxy::GridSortProxy(TintedTableModel* grid, KindOf kindOf, QObject* parent)
    : QSortFilterProxyModel(parent), m_grid(grid), m_kindOf(kindOf) {
    setSourceModel(grid);
    // The rows keep the order of the last header press until the next filling.
    setDynamicSortFilter(false);
}

int GridSortProxy::compareShown(int first, int second, int j) const {
    bool descending = sortOrder() == Qt::DescendingOrder;
    if (m_kindOf(j) == GridSortKind::Numeric)
        return CompareNumericKeys(m_grid->number(first, j), m_grid->number(second, j), descending);
    int c = QString::compare(m_grid->text(first, j), m_grid->text(second, j), Qt::CaseInsensitive);
    c = (c > 0) - (c < 0);
    return descending ? -c : c;
}

bool GridSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // The descending sort asks whether `right` shows before `left`: lessThan(right, left).
    bool descending = sortOrder() == Qt::DescendingOrder;
    // With key 9 in row 0 and 4 in row 1, the descending sort asks lessThan(row 1, row 0); the
    // swap compares 9 with 4, gets -1 and answers true, so 9 comes first.
    int c = descending ? compareShown(right.row(), left.row(), left.column())
                       : compareShown(left.row(), right.row(), left.column());
    if (c != 0)
        return c < 0;
    // Equal keys keep the table's order in both directions.
    return descending ? left.row() > right.row() : left.row() < right.row();
}

} // namespace halvorn
