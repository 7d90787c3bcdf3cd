/*
 * Lists the counted phrases of the selected site's page. The view reads the document's
 * m_ownSiteTexts list by reference and splits each "count*phrase" line at its first star into the
 * Count and Keyword columns. It re-reads that list whenever the document reports changed sites or
 * a newly read project.
 */
#include "gui/views/PageKeywordsView.h"

#include "core/app/KelpieDoc.h"
#include "core/app/SitePopStores.h"
#include "core/lists/ListCommands.h"
#include "gui/views/ViewMenus.h"

#include <QMenu>

namespace {
const QString kCount = QStringLiteral("Count");
}

CPageKeywordsView::CPageKeywordsView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : CXTListViewEx(profile, parent), m_lines(document.m_ownSiteTexts)
{
    setObjectName(QStringLiteral("pageKeywordList"));
    SetEmptyText(tr("Select a looked-up site above to see the words its page uses most."));
    SetProfileSection(QStringLiteral("Page Keywords View"));
    // The default and the available column specs are the same, so the user cannot add any other
    // columns.
    const QString spec = QStringLiteral("Count:w60,Keyword:w240");
    SetDefaultColumnSpec(spec);
    SetAvailableColumnSpec(spec);
    views::NameListCommands(*this);
    SetContextMenuActions(
        {views::CopyMenu(*this, {})->menuAction(), views::Separator(this), Action(kListCmdSelectAll),
         Action(kListCmdUnselectAll), Action(kListCmdInvertSelection), views::Separator(this),
         Action(kListCmdSearchGoogle), Action(kListCmdSearchYahoo), Action(kListCmdSearchBing)});
    ApplyColumnSpec();
    ResetRowCount();
    connect(&document, &CKelpieDoc::SitesChanged, this, &CXTListViewEx::UpdateFromDocument);
    connect(&document, &CKelpieDoc::ProjectRead, this, &CXTListViewEx::UpdateFromDocument);
}

int CPageKeywordsView::GetRowCount() const
{
    return int(m_lines.size());
}

// Rows outside the list give empty text. For "012*Red Shoes", Count is "12" because toInt drops
// the leading zeros, and Keyword is "Red Shoes". A line with no star gives an empty Count and the
// whole line as Keyword. A non-numeric prefix becomes "0".
QString CPageKeywordsView::GetCellText(int row, int, const QString& columnName) const
{
    if (row < 0 || row >= m_lines.size())
        return QString();
    const QString& line = m_lines.at(row);
    const qsizetype star = line.indexOf(u'*');
    // The column is matched by name, ignoring case.
    if (columnName.compare(kCount, Qt::CaseInsensitive) == 0)
        return star < 0 ? QString() : QString::number(line.left(star).toInt());
    return star < 0 ? line : line.mid(star + 1);
}

// Count is returned as an int so that it sorts by number; an empty count becomes 0. Every other
// column stays text.
QVariant CPageKeywordsView::GetCellValue(int row, int column, const QString& columnName) const
{
    const QString text = GetCellText(row, column, columnName);
    if (columnName.compare(kCount, Qt::CaseInsensitive) == 0)
        return text.toInt();
    return text;
}
