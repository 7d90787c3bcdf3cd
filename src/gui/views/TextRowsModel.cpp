/*
 * A read-only flat table over string rows: SetRows replaces all rows under a model reset, and the
 * view queries read them, with the column count fixed by the headings.
 */
#include "gui/views/TextRowsModel.h"

CTextRowsModel::CTextRowsModel(QStringList headings, QObject* parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings))
{
}

void CTextRowsModel::SetRows(QList<QStringList> rows)
{
    // Attached views re-read every cell and drop their selection.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int CTextRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CTextRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant CTextRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_headings.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_rows.at(index.row()).value(index.column());
    if (role == Qt::TextAlignmentRole && m_numbers.contains(index.column()))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant CTextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return m_headings.value(section);
    // Rows are numbered from 1 down the side, so section 0 shows 1; sections past the last row
    // show nothing.
    return section < m_rows.size() ? QVariant(section + 1) : QVariant();
}
