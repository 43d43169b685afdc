#pragma once

#include "history/turn_changes.h"
#include "history/turn_fleets.h"
#include "ui/tinted_table_model.h"

#include <QColor>
#include <QModelIndexList>
#include <QSortFilterProxyModel>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace halvorn {

// The columns of the change list: "#", "Name", "Change", "Owner", "Before", "After".
constexpr int ChangeColumnCount = 6;
const char* ChangeColumnHeader(int column);

// The changes between two turns as a table of plain texts, each row tinted with its owner's
// colour as the planet grid tints its rows: the planets', then the fleets' (no number; where
// the fleet was under "Before", where it is under "After").
// A cell's number, for the sort, is the planet number or a population; a text has none.
class TurnChangesModel : public TintedTableModel {
  public:
    explicit TurnChangesModel(QObject* parent = nullptr);

    // Race name (game text) to colour; an owner not in it gets black.
    void fill(const std::vector<PlanetChange>& changes, const std::vector<FleetChange>& fleets,
              const std::map<std::string, Rgb>& colours);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
};

// Sorts the change list by a header press: numbers by value and before any text, texts
// ignoring case; equal keys keep the list's order.
class TurnChangesSortProxy : public QSortFilterProxyModel {
  public:
    explicit TurnChangesSortProxy(TurnChangesModel* changes, QObject* parent = nullptr);

  protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    TurnChangesModel* m_changes;
};

// The header and the given rows of `model` as tab-separated lines, for the clipboard.
QString RowsAsTabSeparatedText(const QAbstractItemModel& model, const std::vector<int>& rows);

} // namespace halvorn
