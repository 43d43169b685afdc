#pragma once

#include "history/turn_changes.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QModelIndexList>
#include <QSortFilterProxyModel>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace halvorn {

// The columns of the change list: "#", "Name", "Change", "Owner", "Before", "After".
constexpr int ChangeColumnCount = 6;
const char* ChangeColumnHeader(int column);

// The changes between two turns as a table of plain texts, each row tinted with its owner's
// colour as the planet grid tints its rows.
class TurnChangesModel : public QAbstractTableModel {
  public:
    explicit TurnChangesModel(QObject* parent = nullptr);

    // Race name (game text) to colour; an owner not in it gets black.
    void fill(const std::vector<PlanetChange>& changes, const std::map<std::string, Rgb>& colours);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QString& text(int row, int column) const { return m_rows[row].texts[column]; }
    // The number a cell holds, for the sort: the planet number, a population; nullopt for text.
    const std::optional<double>& number(int row, int column) const {
        return m_rows[row].numbers[column];
    }

  private:
    struct Row {
        std::array<QString, ChangeColumnCount> texts;
        std::array<std::optional<double>, ChangeColumnCount> numbers;
        QColor background;
    };
    std::vector<Row> m_rows;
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
