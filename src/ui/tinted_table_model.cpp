/*
 * Keeps a table's cells in flat vectors, row after row, and answers a view's requests from them.
 * resetRows sizes texts, numbers and tints together, and the length of m_tints serves as the row
 * count.
 */
#include "ui/tinted_table_model.h"

#include <QBrush>

namespace halvorn {

TintedTableModel::TintedTableModel(int columnCount, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columnCount) {}

int TintedTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_tints.size());
}

int TintedTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant TintedTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::BackgroundRole:
        return QBrush(m_tints[static_cast<std::size_t>(index.row())]);
    case Qt::ForegroundRole:
        return QBrush(QColor(Qt::white));
    default:
        return {};
    }
}

void TintedTableModel::resetRows(std::size_t count) {
    // With 6 columns, row 2, column 3 is element 2 * 6 + 3 = 15.
    m_texts.assign(count * static_cast<std::size_t>(m_columns), QString());
    m_numbers.assign(count * static_cast<std::size_t>(m_columns), std::nullopt);
    m_tints.assign(count, QColor(Qt::black));
}

// Row and column must lie within the last resetRows, as the vectors are indexed unchecked. No
// dataChanged is sent.
void TintedTableModel::setCell(int row, int column, QString text, std::optional<double> number) {
    m_texts[cell(row, column)] = std::move(text);
    m_numbers[cell(row, column)] = number;
}

} // namespace halvorn
