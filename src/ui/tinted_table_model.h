#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace halvorn {

// A read-only table of plain texts in white on a tint a row, whose cells also keep the number
// they sort by (nullopt for a text): the planet grid and the turn history's change list. Each
// subclass fills the rows and names the columns; its sort proxy reads text() and number().
class TintedTableModel : public QAbstractTableModel {
  public:
    TintedTableModel(int columnCount, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QString& text(int row, int column) const { return m_texts[cell(row, column)]; }
    const std::optional<double>& number(int row, int column) const {
        return m_numbers[cell(row, column)];
    }

  protected:
    // Replaces the rows with `count` rows of empty texts, no numbers and black tints; a
    // subclass calls it between beginResetModel() and endResetModel() and then sets the cells.
    void resetRows(std::size_t count);
    void setCell(int row, int column, QString text, std::optional<double> number = std::nullopt);
    void setTint(int row, const QColor& tint) { m_tints[static_cast<std::size_t>(row)] = tint; }

  private:
    std::size_t cell(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
               static_cast<std::size_t>(column);
    }

    int m_columns;
    std::vector<QString> m_texts;
    std::vector<std::optional<double>> m_numbers;
    std::vector<QColor> m_tints;
};

} // namespace halvorn
