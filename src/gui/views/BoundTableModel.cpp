/*
 * Adapts a document table to Qt's model/view. The column specification is parsed once into named
 * columns with widths. Bind or Reload caches the table's row count, and data asks the table for
 * one cell by column name, then passes it through the optional display rule. Views see only the
 * cached count, so after the table grows or shrinks Reload must run before views ask for the new
 * rows. Sorting reorders the bound table itself inside a model reset, so any row index a view held
 * before is stale afterwards.
 */
#include "gui/views/BoundTableModel.h"

#include "core/tables/GenericTableData.h"

namespace {
// "#" is not a table column: Text answers it with the one-based row number, and sort refuses it.
const QString kRowNumber = QStringLiteral("#");
}

QList<ShownColumn> ParseColumnSpec(const QString& spec)
{
    QList<ShownColumn> columns;
    // Example: "#:w70f,URL:w285" gives "#" with width 70 ("w" stripped, "f" chopped) and "URL"
    // with width 285.
    for (const QString& part : spec.split(u',', Qt::SkipEmptyParts)) {
        ShownColumn column;
        // The last colon splits, so a name may itself contain colons; a part without a colon keeps
        // the default width 100.
        const qsizetype colon = part.lastIndexOf(u':');
        column.name = (colon < 0 ? part : part.left(colon)).trimmed();
        if (colon >= 0) {
            QString width = part.mid(colon + 1).trimmed();
            if (width.startsWith(u'w'))
                width.remove(0, 1);
            if (width.endsWith(u'f'))
                width.chop(1);
            bool ok = false;
            const int value = width.toInt(&ok);
            // A width that is not a positive number keeps the default 100 instead of dropping the
            // column.
            if (ok && value > 0)
                column.width = value;
        }
        // A part with an empty name, such as ":w50", is dropped.
        if (!column.name.isEmpty())
            columns.append(column);
    }
    return columns;
}

CBoundTableModel::CBoundTableModel(const QString& columnSpec, QObject* parent)
    : QAbstractTableModel(parent), m_columns(ParseColumnSpec(columnSpec))
{
}

void CBoundTableModel::Bind(CGenericTableData* table)
{
    beginResetModel();
    m_table = table;
    // The count is taken once here; the model does not follow later changes of the table until
    // Reload.
    m_rows = table ? table->GetRowCount() : 0;
    endResetModel();
}

int CBoundTableModel::FindColumn(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // The comparison ignores case and the first match wins; -1 when no shown column has the
        // name.
        if (m_columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void CBoundTableModel::Reload()
{
    beginResetModel();
    m_rows = m_table ? m_table->GetRowCount() : 0;
    endResetModel();
}

void CBoundTableModel::RedrawRow(int row)
{
    // Out-of-range rows and a model without columns are ignored, so a stale row index never emits
    // an invalid range.
    if (row >= 0 && row < m_rows && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

QString CBoundTableModel::Text(int row, const QString& column) const
{
    // Rows at or past the cached count give an empty text, even when the table already has them.
    if (!m_table || row < 0 || row >= m_rows)
        return {};
    if (column == kRowNumber)
        return QString::number(row + 1);
    return m_table->GetText(row, column);
}

int CBoundTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CBoundTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CBoundTableModel::data(const QModelIndex& index, int role) const
{
    // This rejects indexes of other models and child indexes, so index.column() is in range for
    // m_columns below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const QString& column = m_columns.at(index.column()).name;
    const QString text = Text(index.row(), column);
    // The rule gets the column name and the raw text and returns what is shown; without a rule the
    // raw text is shown.
    return m_rule ? m_rule(column, text) : text;
}

QVariant CBoundTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header and out-of-range sections fall back to the base class defaults.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).name;
    return {};
}

void CBoundTableModel::sort(int column, Qt::SortOrder order)
{
    // Nothing happens without a table, for a column out of range, or for "#", whose numbers always
    // follow the row position.
    if (!m_table || column < 0 || column >= m_columns.size() || m_columns.at(column).name == kRowNumber)
        return;
    beginResetModel();
    m_table->SortRows(m_columns.at(column).name, order == Qt::AscendingOrder);
    endResetModel();
}
