/*
 * Presents the keyword database's current query as a flat table model. SetColumns chooses the
 * columns by name, Reload takes a new row count, and data and CellText fetch each cell from the
 * database when asked. Display text passes through KwDbCellDisplayText, the raw value is served
 * under Qt::UserRole, and a "#" column is computed locally as a 1-based row number.
 */
#include "gui/kwdb/KwDbModel.h"

#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbViewRules.h"

namespace {

const QString kRowNumber = QStringLiteral("#");
const QString kKeyword = QStringLiteral("Keyword");

} // namespace

CKwDbModel::CKwDbModel(CKwDatabase& db, QObject* parent) : QAbstractTableModel(parent), m_db(db) {}

void CKwDbModel::SetColumns(const QStringList& names)
{
    beginResetModel();
    m_columns = names;
    // A negative count from the database is clamped to zero rows.
    m_rows = qMax(0, m_db.DisplayedCount());
    endResetModel();
}

int CKwDbModel::ColumnOf(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // The comparison ignores case; the first match wins, and -1 means the column is not shown.
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void CKwDbModel::Reload()
{
    beginResetModel();
    // Only the row count changes; the columns stay as they are.
    m_rows = qMax(0, m_db.DisplayedCount());
    endResetModel();
}

QString CKwDbModel::CellText(int row, int column) const
{
    // Cells out of range read as empty.
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns.size())
        return QString();
    const QString& heading = m_columns[column];
    if (heading == kRowNumber)
        return QString::number(row + 1);
    return KwDbCellDisplayText(heading, m_db.GetQueryCellText(row, heading));
}

int CKwDbModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CKwDbModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CKwDbModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid indexes and indexes with a parent before the column lookup below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString& heading = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return CellText(index.row(), index.column());
    case Qt::UserRole:
        return heading == kRowNumber ? QVariant(index.row() + 1) : m_db.GetQueryCell(index.row(), heading);
    case Qt::TextAlignmentRole:
        // Keyword cells align left; every other column aligns right.
        if (heading.compare(kKeyword, Qt::CaseInsensitive) == 0)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant CKwDbModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers fall back to the base class's default.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section];
    return {};
}
