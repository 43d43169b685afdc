/*
 * Turns the comparison of two turns into a sortable table and into clipboard text. fill() gives
 * each cell a text and, where there is one, a number; the view shows the texts, while the proxy's
 * lessThan() reads both straight from the model, so that 9 sorts before 10. Sorting changes just
 * the order the proxy shows, not the model's rows.
 */
#include "ui/turn_changes_model.h"

#include "model/cell.h"
#include "ui/colours.h"
#include "ui/game_text.h"

namespace halvorn {

namespace {

constexpr const char* Headers[ChangeColumnCount] = {"#",     "Name",   "Change",
                                                    "Owner", "Before", "After"};

// Populations come back as numbers; owners and starbases as text.
std::optional<double> numberOf(const Cell& cell) {
    if (cell.isNumber())
        return cell.number();
    double value = 0;
    // A number held as text still sorts by value, provided the text reads as a plain number.
    if (cell.isText() && IsPlainNumber(cell.textValue(), &value))
        return value;
    return std::nullopt;
}

QColor tint(const std::map<std::string, Rgb>& colours, const std::string& owner) {
    auto found = colours.find(owner);
    if (found == colours.end())
        return Qt::black;
    const Rgb& c = found->second;
    // A third of each component keeps the tint dark enough for the white text: 255, 255, 0 becomes
    // 85, 85, 0.
    return QColor(CInt(c.red / 3.0), CInt(c.green / 3.0), CInt(c.blue / 3.0));
}

} // namespace

const char* ChangeColumnHeader(int column) {
    return column >= 0 && column < ChangeColumnCount ? Headers[column] : "";
}

TurnChangesModel::TurnChangesModel(QObject* parent) : TintedTableModel(ChangeColumnCount, parent) {}

void TurnChangesModel::fill(const std::vector<PlanetChange>& changes,
                            const std::vector<FleetChange>& fleets,
                            const std::map<std::string, Rgb>& colours) {
    // The refill runs inside one reset, so the proxy and the view do not read half-filled rows.
    beginResetModel();
    resetRows(changes.size() + fleets.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const PlanetChange& change = changes[i];
        const int row = static_cast<int>(i);
        setCell(row, 0, QString::number(change.number), change.number);
        setCell(row, 1, FromGameText(change.name));
        setCell(row, 2, QString::fromLatin1(ChangeKindText(change.kind)));
        setCell(row, 3, FromGameText(change.owner));
        setCell(row, 4, FromGameText(change.before.textForm()), numberOf(change.before));
        setCell(row, 5, FromGameText(change.after.textForm()), numberOf(change.after));
        setTint(row, tint(colours, change.owner));
    }
    for (std::size_t i = 0; i < fleets.size(); ++i) {
        const FleetRow& fleet = fleets[i].fleet;
        // Fleets follow the planets: after 3 planet changes, the first fleet is on row 3.
        const int row = static_cast<int>(changes.size() + i);
        const QString place = FromGameText(FleetPlaceText(fleet));
        const bool appeared = fleets[i].kind == FleetChangeKind::Appeared;
        setCell(row, 0, QString());
        setCell(row, 1, FromGameText(fleet.name));
        setCell(row, 2, QString::fromLatin1(FleetChangeKindText(fleets[i].kind)));
        setCell(row, 3, FromGameText(fleet.owner));
        // A fleet has a place on one side only: under "After" when it appeared, otherwise under
        // "Before".
        setCell(row, 4, appeared ? QString() : place);
        setCell(row, 5, appeared ? place : QString());
        setTint(row, tint(colours, fleet.owner));
    }
    endResetModel();
}

QVariant TurnChangesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(ChangeColumnHeader(section));
}

TurnChangesSortProxy::TurnChangesSortProxy(TurnChangesModel* changes, QObject* parent)
    : QSortFilterProxyModel(parent), m_changes(changes) {
    setSourceModel(changes);
}

bool TurnChangesSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    int column = left.column();
    // The proxy passes indexes of the source model, so their rows can be used on m_changes without
    // mapping.
    const std::optional<double>& a = m_changes->number(left.row(), column);
    const std::optional<double>& b = m_changes->number(right.row(), column);
    if (a && b)
        return *a < *b;
    // With one number and one text, the left cell is less exactly when it is the number, which
    // puts numbers first in ascending order.
    if (a || b)
        return a.has_value();
    return m_changes->text(left.row(), column)
               .compare(m_changes->text(right.row(), column), Qt::CaseInsensitive) < 0;
}

QString RowsAsTabSeparatedText(const QAbstractItemModel& model, const std::vector<int>& rows) {
    // Header and rows share this builder, so their columns line up; each line ends in a newline,
    // the last one too.
    auto line = [&model](auto cellText) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << cellText(column);
        return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    QString text =
        line([&model](int column) { return model.headerData(column, Qt::Horizontal).toString(); });
    // Rows are positions in the model passed in: given a sort proxy, they are the rows as shown.
    for (int row : rows)
        text +=
            line([&model, row](int column) { return model.index(row, column).data().toString(); });
    return text;
}

} // namespace halvorn
