/*
 * Shows the links of the selected site's page from the document's m_pageLinks table, bound
 * directly to the list. The list refreshes when the document's sites change or a project is read.
 * Its context menu offers copying, selection commands and opening a link in the browser.
 */
#include "gui/views/PageLinksView.h"

#include "core/app/KelpieDoc.h"
#include "core/app/SitePopStores.h"
#include "core/lists/ListCommands.h"
#include "gui/views/ViewMenus.h"

#include <QMenu>

CPageLinksView::CPageLinksView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : CXTListViewEx(profile, parent)
{
    setObjectName(QStringLiteral("pageLinksView"));
    SetEmptyText(tr("Select a looked-up site above to see the links of its page."));
    SetProfileSection(QStringLiteral("Page Links View"));
    // The default and the available specs are the same. The URL column holds the address that the
    // Open in Browser command uses.
    const QString spec = QStringLiteral("#:w40f,Anchor:w200,URL:w220,Full URL:w260,Checked?:w90");
    SetDefaultColumnSpec(spec);
    SetAvailableColumnSpec(spec);
    views::NameListCommands(*this);
    SetContextMenuActions({views::CopyMenu(*this, {})->menuAction(), views::Separator(this),
                           Action(kListCmdSelectAll), Action(kListCmdUnselectAll),
                           Action(kListCmdInvertSelection), views::Separator(this),
                           Action(kListCmdOpenInBrowser)});
    // The analysis is rebuilt, not stored: its rows are not deleted here.
    Action(kListCmdDeleteSelected)->setVisible(false);
    // Binding to the document's table means the rows come straight from m_pageLinks. The
    // UpdateFromDocument connections below only redraw them.
    BindTable(&document.m_pageLinks);
    connect(&document, &CKelpieDoc::SitesChanged, this, &CXTListViewEx::UpdateFromDocument);
    connect(&document, &CKelpieDoc::ProjectRead, this, &CXTListViewEx::UpdateFromDocument);
}
