/*
 * Shows a table's rows in a list: each column reads the table's cell under the column's name, "#"
 * is computed as the row number, and cells are read only when asked for. An optional checkbox in
 * column 0 reflects and writes the row's check cell and announces the whole row as changed.
 * Sorting is left to the table inside layout signals, and ValueOf turns table cells into numbers
 * or texts for the raw value role.
 */
#include "core/lists/TableListModel.h"

#include "core/lists/ColumnSpec.h"
#include "core/tables/GenericTableData.h"

CTableListModel::CTableListModel(QObject* parent) : CListModel(parent) {}

void CTableListModel::SetTable(CGenericTableData* table)
{
    m_table = table;
    // The columns stay; only the row count is taken again from the new table, 0 when it is null.
    ResetAll();
}

void CTableListModel::SetShowCheckboxes(bool show)
{
    m_checkboxes = show;
    RefreshAll();
}

bool CTableListModel::IsChecked(int row) const
{
    if (!m_table || row < 0 || row >= m_table->GetRowCount())
        return false;
    return m_table->GetValue(row, lists::kCheckColumn).ToDouble() != 0;
}

bool CTableListModel::ToggleCheck(int row)
{
    // Rows beyond the count the views know are refused, even when the table already holds them.
    if (!m_table || row < 0 || row >= m_table->GetRowCount() || row >= rowCount())
        return false;
    m_table->SetByte(row, lists::kCheckColumn, IsChecked(row) ? 0 : 1);
    if (columnCount() > 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

void CTableListModel::sort(int column, Qt::SortOrder order)
{
    const QString name = ColumnName(column);
    if (!m_table || name.isEmpty() || name == lists::kRowNumberColumn)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rows keep their places in the view: an owner-data list knows rows only by index.
    m_table->SortRows(name, order == Qt::AscendingOrder);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QVariant CTableListModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::CheckStateRole) {
        // Only column 0 carries a check state, and only while checkboxes are shown.
        if (!m_checkboxes || !index.isValid() || index.column() != 0)
            return QVariant();
        return IsChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    }
    return CListModel::data(index, role);
}

bool CTableListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !m_checkboxes || !index.isValid() || index.column() != 0)
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    // Setting the state the row already has succeeds without writing to the table.
    if (checked == IsChecked(index.row()))
        return true;
    return ToggleCheck(index.row());
}

Qt::ItemFlags CTableListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = CListModel::flags(index);
    if (m_checkboxes && index.isValid() && index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant CTableListModel::ValueOf(const CGenericData& cell)
{
    // Float, double and date cells give a real number; every kind not listed gives an integer.
    switch (cell.GetKind()) {
    case CGenericData::Empty:
    case CGenericData::Null:
        return QVariant();
    case CGenericData::Text:
        return cell.GetString();
    case CGenericData::Float:
    case CGenericData::Double:
    case CGenericData::Date:
        return cell.GetReal();
    default:
        return cell.GetInteger();
    }
}

int CTableListModel::SourceRowCount() const
{
    return m_table ? m_table->GetRowCount() : 0;
}

QString CTableListModel::CellText(int row, int column) const
{
    const QString name = ColumnName(column);
    if (name == lists::kRowNumberColumn)
        return QString::number(row + 1);
    if (!m_table || row >= m_table->GetRowCount())
        return QString();
    // Texts are cut to kMaxHeaderText characters before display.
    return m_table->GetText(row, name).left(lists::kMaxHeaderText);
}

QVariant CTableListModel::CellValue(int row, int column) const
{
    const QString name = ColumnName(column);
    if (name == lists::kRowNumberColumn)
        return row + 1;
    if (!m_table || row >= m_table->GetRowCount())
        return QVariant();
    return ValueOf(m_table->GetValue(row, name));
}
