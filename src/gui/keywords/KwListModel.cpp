/*
 * Presents a CUndoStringArray, fetched anew through m_source on each access, as a two-column
 * table: a right-aligned row number counted from 1, and the keyword text. The row count is cached
 * in m_rows and changes only in Refresh, which must be called after the list changes. A null list
 * reads as empty.
 */
#include "gui/keywords/KwListModel.h"

#include "core/keywords/UndoStringArray.h"

CKwListModel::CKwListModel(ListSource source, const QString& keywordColumn, QObject* parent)
    : QAbstractTableModel(parent), m_source(std::move(source)), m_keywordColumn(keywordColumn)
{
    const CUndoStringArray* list = m_source();
    // rowCount and data use this cached count, not the list's current size.
    m_rows = list ? static_cast<int>(list->GetSize()) : 0;
}

int CKwListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no valid parent has children.
    return parent.isValid() ? 0 : m_rows;
}

int CKwListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CKwListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    if (role == Qt::TextAlignmentRole && index.column() == 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Shows row plus one, so row 0 reads 1; this column has no tooltip.
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(index.row() + 1) : QVariant();
    const CUndoStringArray* list = m_source();
    // Display and tooltip both show the whole string, so a keyword too long for the column can be
    // read in full.
    return list ? list->GetAt(index.row()) : QString();
}

QVariant CKwListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // "#" heads the number column and the caller's name heads the keyword column.
    return section == 0 ? QStringLiteral("#") : m_keywordColumn;
}

void CKwListModel::Refresh()
{
    const CUndoStringArray* list = m_source();
    const int rows = list ? static_cast<int>(list->GetSize()) : 0;
    // A size change resets the model, since which rows changed is unknown; the same size just
    // repaints every cell. Going from 10 to 12 rows resets; 10 to 10 emits dataChanged from (0,0)
    // to (9,1).
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    } else if (rows > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, 1));
    }
}
