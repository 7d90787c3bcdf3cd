/*
 * Presents the "Keyword" text of each row of the competition table as a flat, one-column list
 * model. The row count is cached at construction and by Reload, which resets the model; texts are
 * read from the table on each request. A row's problem text joins the optional failure list with
 * the table's per-engine blocked flags. That text drives the tooltip, a badge icon and a red text
 * colour. Row colours come from the ListColors set, themed against the current palette on every
 * read.
 */
#include "gui/app/BaseKeywordModel.h"

#include "core/app/ResearchFailures.h"
#include "core/research/SearchResultTableData.h"
#include "gui/lists/ListFonts.h"
#include "gui/widgets/CommandIcons.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace {
const QString kKeyword = QStringLiteral("Keyword");
}

CBaseKeywordModel::CBaseKeywordModel(const CSearchResultTableData& table, QObject* parent)
    : QAbstractListModel(parent), m_table(table), m_rows(table.GetRowCount())
{
}

int CBaseKeywordModel::rowCount(const QModelIndex& parent) const
{
    // A list model: only the invisible root has rows.
    return parent.isValid() ? 0 : m_rows;
}

QVariant CBaseKeywordModel::data(const QModelIndex& index, int role) const
{
    // Indexes of other models, invalid ones and any with a parent get an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString keyword = m_table.GetText(index.row(), kKeyword);
    switch (role) {
    case Qt::DisplayRole:
        return keyword;
    case Qt::ToolTipRole: {
        const QString problems = ProblemText(index.row());
        return problems.isEmpty() ? keyword : keyword + QStringLiteral("\n") + problems;
    }
    case Qt::DecorationRole: {
        const QString problems = ProblemText(index.row());
        if (problems.isEmpty())
            return {};
        // A recorded failure shows a red "!" badge; otherwise the problem must be a block, shown
        // as an amber "B".
        return m_failures && m_failures->HasFailure(keyword)
                   ? BadgeIcon(QStringLiteral("!"), QColor(200, 60, 50))
                   : BadgeIcon(QStringLiteral("B"), QColor(192, 112, 0));
    }
    case Qt::BackgroundRole:
        return lists::ToQColor(RowColorsOf(index.row()).back);
    case Qt::ForegroundRole:
        // Problem rows use a fixed red text colour, whatever the list colours are.
        return ProblemText(index.row()).isEmpty() ? lists::ToQColor(RowColorsOf(index.row()).text)
                                                  : QColor(200, 60, 50);
    default:
        return {};
    }
}

QVariant CBaseKeywordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return kKeyword;
    return {};
}

void CBaseKeywordModel::SetColors(const ListColors& colors)
{
    m_colors = colors;
    // With no rows there is no range to report.
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0), index(m_rows - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

ColorPair CBaseKeywordModel::RowColorsOf(int row) const
{
    // The palette is read each time, so that a theme chosen later applies at once.
    return lists::ThemedColors(m_colors, QApplication::palette())[lists::RowColorsOf(row)];
}

void CBaseKeywordModel::Reload()
{
    beginResetModel();
    m_rows = m_table.GetRowCount();
    endResetModel();
}

int CBaseKeywordModel::FindKeyword(const QString& keyword) const
{
    // A cached count of 0 returns -1 without asking the table, even if the table has gained rows
    // since the last Reload.
    return m_rows == 0 ? -1 : m_table.FindRowNoCase(kKeyword, keyword);
}

void CBaseKeywordModel::RedrawKeyword(const QString& keyword)
{
    const int row = FindKeyword(keyword);
    // The check against the cached count keeps out rows the table gained after the last Reload.
    if (row >= 0 && row < m_rows)
        Q_EMIT dataChanged(index(row), index(row));
}

QString CBaseKeywordModel::ProblemText(int row) const
{
    const QString keyword = m_table.GetText(row, kKeyword);
    QStringList lines;
    // The failure text comes first, then one line per blocked engine in kEngineNames order; e.g. a
    // failure plus one block gives "Look-up failed:\n<text>\n<engine>: blocked".
    if (m_failures && m_failures->HasFailure(keyword))
        lines.append(QStringLiteral("Look-up failed:\n") + m_failures->FailureText(keyword));
    for (const QString& engine : CSearchResultTableData::kEngineNames) {
        if (m_table.IsLookupBlockedAt(row, engine))
            lines.append(engine + QStringLiteral(": blocked"));
    }
    return lines.join(u'\n');
}
