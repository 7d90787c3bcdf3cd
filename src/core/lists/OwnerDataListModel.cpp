/*
 * Connects a list model to an owner that answers for the row count, cell texts, values and
 * sorting, asking it by row, column index and column name each time a cell is needed. The
 * interface's defaults give row numbers under "#", use the text as the value and decline to sort.
 */
#include "core/lists/OwnerDataListModel.h"

QString IListCellSource::GetCellText(int row, int, const QString& columnName) const
{
    return lists::DefaultCellText(row, columnName);
}

QVariant IListCellSource::GetCellValue(int row, int column, const QString& columnName) const
{
    return GetCellText(row, column, columnName);
}

bool IListCellSource::SortRows(int, const QString&, bool)
{
    return false;
}

COwnerDataListModel::COwnerDataListModel(IListCellSource& source, QObject* parent)
    : CListModel(parent), m_source(source)
{
}

void COwnerDataListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // The layout signals surround the owner's sort so views can remap their persistent indices;
    // the row count is taken again only when the owner reports that it sorted.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const bool sorted = m_source.SortRows(column, ColumnName(column), order == Qt::AscendingOrder);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    if (sorted)
        ResetRowCount();
}

int COwnerDataListModel::SourceRowCount() const
{
    return m_source.GetRowCount();
}

QString COwnerDataListModel::ShownCellText(int row, int column) const
{
    return m_source.GetShownText(row, column, ColumnName(column));
}

QString COwnerDataListModel::CellText(int row, int column) const
{
    return m_source.GetCellText(row, column, ColumnName(column));
}

QVariant COwnerDataListModel::CellValue(int row, int column) const
{
    return m_source.GetCellValue(row, column, ColumnName(column));
}
