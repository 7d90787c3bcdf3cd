/*
 * Adapts a row source to a Qt table model: subclasses supply the row count and each cell's text
 * and value, and this base turns them into display text, bars, alignment and headers only when
 * asked. SetColumns rebuilds the column names together with the per-column bar flags and
 * alignments, which stay index-parallel to the names; SetBarColumns and SetColumnAlignment then
 * change those lists in place. The count the views see is m_rows, which moves to the source's
 * count only through SetColumns, ResetAll or ResetRowCount, the last growing it in steps queued on
 * the event loop.
 */
#include "core/lists/ListModel.h"

#include "core/lists/ColumnSpec.h"
#include "core/text/AsciiText.h"

#include <QTimer>

namespace lists {

QString DefaultCellText(int row, const QString& columnName)
{
    // Shown row numbers start at 1, so row 0 gives "1"; every other column gives an empty text.
    return columnName == kRowNumberColumn ? QString::number(row + 1) : QString();
}

int BarLength(qint64 value)
{
    // Example: 37 gives a bar of 37; 0 or -5 gives 0; 150 also gives 0, and that value then shows
    // as text.
    return value >= 1 && value <= 100 ? int(value) : 0;
}

} // namespace lists

CListModel::CListModel(QObject* parent) : QAbstractTableModel(parent) {}

void CListModel::SetColumns(const QStringList& names)
{
    beginResetModel();
    m_columns = names;
    // Rebuilt from the remembered bar names so each new column gets its flag; DisplayText and data
    // index m_isBar by column, so it needs one entry per column.
    m_isBar.clear();
    for (const QString& name : names)
        m_isBar.append(m_barNames.contains(name, Qt::CaseInsensitive));
    // Every alignment returns to left here, so alignments set for the earlier columns are lost.
    m_alignments = QList<Qt::Alignment>(names.size(), Qt::AlignLeft);
    // Taken inside the reset, so the views get the whole source count at once instead of in steps.
    m_rows = SourceRowCount();
    endResetModel();
}

void CListModel::ResetAll()
{
    beginResetModel();
    m_rows = qMax(0, SourceRowCount());
    endResetModel();
}

int CListModel::FindColumn(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void CListModel::SetBarColumns(const QStringList& names)
{
    // Kept so that a later SetColumns marks matching new columns as bars too.
    m_barNames = names;
    for (int i = 0; i < m_columns.size(); ++i)
        m_isBar[i] = names.contains(m_columns[i], Qt::CaseInsensitive);
    RefreshAll();
}

void CListModel::SetColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= m_alignments.size())
        return;
    m_alignments[column] = alignment;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    // On an empty list index(m_rows - 1, column) would not be a valid index, hence the guard.
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, column), index(m_rows - 1, column), {Qt::TextAlignmentRole});
}

Qt::Alignment CListModel::ColumnAlignment(int column) const
{
    return m_alignments.value(column, Qt::AlignLeft);
}

void CListModel::SetTextAdjuster(std::function<QString(int, const QString&, const QString&)> adjuster)
{
    m_adjuster = std::move(adjuster);
}

void CListModel::ResetRowCount()
{
    const int count = qMax(0, SourceRowCount());
    if (count > m_rows) {
        // Example: with 0 rows shown and 600,000 in the source, this pass inserts 250,000 rows,
        // and the queued passes add 250,000 and then 100,000.
        const int next = count - m_rows > kRowStep ? m_rows + kRowStep : count;
        beginInsertRows(QModelIndex(), m_rows, next - 1);
        m_rows = next;
        endInsertRows();
        // The flag keeps repeated calls from queuing more than one follow-up pass; with this as
        // the timer's context, the pass is dropped if the model is destroyed first.
        if (next < count && !m_stepQueued) {
            m_stepQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_stepQueued = false;
                ResetRowCount();
            });
        }
    } else if (count < m_rows) {
        beginRemoveRows(QModelIndex(), count, m_rows - 1);
        m_rows = count;
        endRemoveRows();
    }
    // Rows that stayed may hold new content, so every cell is announced as changed even when the
    // count did not move.
    RefreshAll();
}

void CListModel::RefreshAll()
{
    if (m_rows > 0 && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
}

QString CListModel::DisplayText(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns.size())
        return QString();
    QString text = ShownCellText(row, column);
    // In a bar column the leading integer of the text decides: 0 or less shows nothing, 1..100
    // shows that many '|' characters, anything larger shows the text unchanged; the adjuster never
    // runs on bar columns.
    if (m_isBar[column]) {
        const qint64 value = text::LeadingInteger64(text);
        if (value <= 0)
            return QString();
        if (value <= 100)
            return QString(int(value), u'|');
        return text;
    }
    // The adjuster runs only when one is set and the subclass allows it, and never on the "#"
    // column.
    if (m_adjuster && AdjustsText() && m_columns[column] != lists::kRowNumberColumn)
        text = m_adjuster(row, m_columns[column], text);
    return text;
}

int CListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Vertical centring is always added to the column's own alignment.
        return int(m_alignments[index.column()] | Qt::AlignVCenter);
    case lists::RawValueRole:
        return CellValue(index.row(), index.column());
    case lists::BarValueRole:
        // A value is given only for bar columns whose value lies in 1..100; otherwise the role has
        // no value.
        if (m_isBar[index.column()]) {
            const int bar = lists::BarLength(text::LeadingInteger64(CellText(index.row(), index.column())));
            if (bar > 0)
                return bar;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant CListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal && section >= 0 &&
        section < m_alignments.size())
        return int(m_alignments[section] | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return m_columns.value(section);
    // Vertical headers number the rows from 1.
    return section + 1;
}

Qt::ItemFlags CListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
