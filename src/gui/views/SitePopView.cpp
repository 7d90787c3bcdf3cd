/*
 * Shows the document's site table through the generic list view and turns its commands into
 * requests. Look-ups of the selected sites are emitted as signals carrying their prepared
 * addresses, and copies take the URL column. m_changingSites keeps document changes and view
 * changes from feeding each other. While the view itself deletes rows or reports the selected
 * site, it ignores the document's SitesChanged. RefreshFromDocument rebuilds the rows with notices
 * suppressed, then restores a single selected site by its URL.
 */
#include "gui/views/SitePopView.h"

#include "core/app/CommandId.h"
#include "core/app/KelpieDoc.h"
#include "core/app/ResearchViews.h"
#include "core/app/SitePopStores.h"
#include "core/lists/ListCommands.h"
#include "gui/views/ViewMenus.h"

#include <QAction>
#include <QMenu>
#include <QScopedValueRollback>

namespace {
const QString kUrl = QStringLiteral("URL");
// The open ranks of the local lists stand after the figures of the first design.
const QString kSpec =
    QStringLiteral("#:w70f,URL:w285,PR:w50,Google Links:w100,Alexa Rank:w80,Alexa Links:w100f,"
                   "Tranco Rank:w90,CC Harmonic Rank:w120,CC PageRank Rank:w120");
} // namespace

CSitePopView::CSitePopView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : CXTListViewEx(profile, parent), m_document(document)
{
    setObjectName(QStringLiteral("sitePopView"));
    // This text is shown while the table has no rows.
    SetEmptyText(tr("No sites yet.\nType a site address in the Site box and press Enter to follow how "
                    "visible it is."));
    SetProfileSection(QStringLiteral("Site Pop View"));
    // The same spec is both the default and the available one, so the column setup offers no
    // further columns.
    SetDefaultColumnSpec(kSpec);
    SetAvailableColumnSpec(kSpec);
    views::NameListCommands(*this);
    AddViewCommand(kCmdCopySelectedKeywords, QStringLiteral("Selected URLs"));
    AddViewCommand(kCmdCopyAllKeywords, QStringLiteral("All URLs"));
    AddViewCommand(kCmdLookupSelected, QStringLiteral("All &Lookups"), QKeySequence(Qt::Key_Return));
    AddViewCommand(kCmdLookupSiteVisibility, QStringLiteral("Only Site Visibility"));
    AddViewCommand(kCmdLookupOwnPage, QStringLiteral("Only Web Page URL"));
    connect(Command(kCmdCopySelectedKeywords), &QAction::triggered, this, [this] { CopySelectedRows(kUrl); });
    connect(Command(kCmdCopyAllKeywords), &QAction::triggered, this, [this] { CopyAllRows(kUrl); });
    connect(Command(kCmdLookupSelected), &QAction::triggered, this, [this] {
        // SelectedAddresses drops rows whose address cannot be prepared, and when none remain
        // nothing is emitted.
        const QStringList urls = SelectedAddresses();
        if (!urls.isEmpty())
            Q_EMIT SiteLookupsRequested(urls);
    });
    connect(Command(kCmdLookupSiteVisibility), &QAction::triggered, this, [this] {
        const QStringList urls = SelectedAddresses();
        // Each address gets only the three visibility kinds listed here.
        if (!urls.isEmpty())
            Q_EMIT SiteKindsRequested(urls, {QStringLiteral("Alexa"), QStringLiteral("Google PR"),
                                             QStringLiteral("Google SitePop")});
    });
    // The site's own page: its phrases and links show in the page view.
    connect(Command(kCmdLookupOwnPage), &QAction::triggered, this, [this] {
        const QStringList urls = SelectedAddresses();
        if (!urls.isEmpty())
            Q_EMIT SiteKindsRequested(urls, {QStringLiteral("html")});
    });
    connect(this, &CXTListBase::selectionNotice, this, &CSitePopView::UpdateCommands);

    auto* exports = new QMenu(QStringLiteral("Export"), this);
    exports->addActions({Action(kListCmdExportSelected), Action(kListCmdExportAll)});
    auto* lookups = new QMenu(QStringLiteral("Lookup Selected"), this);
    lookups->addAction(Command(kCmdLookupSelected));
    lookups->addSeparator();
    lookups->addActions({Command(kCmdLookupSiteVisibility), Command(kCmdLookupOwnPage)});
    QMenu* copy = views::CopyMenu(*this, {Command(kCmdCopySelectedKeywords), Command(kCmdCopyAllKeywords)});
    SetContextMenuActions({copy->menuAction(), views::Separator(this), exports->menuAction(),
                           views::Separator(this), lookups->menuAction(), views::Separator(this),
                           Action(kListCmdDeleteSelected), views::Separator(this), Action(kListCmdSelectAll),
                           Action(kListCmdUnselectAll), Action(kListCmdInvertSelection),
                           views::Separator(this), Action(kListCmdOpenInBrowser)});

    // The view shows the document's site table directly.
    BindTable(&m_document.m_sitePopData);
    connect(&document, &CKelpieDoc::SitesChanged, this, [this] {
        // When this view changed the sites itself, its rows already match the document, so they
        // are not rebuilt.
        if (!m_changingSites)
            RefreshFromDocument();
    });
    connect(&document, &CKelpieDoc::SiteRowChanged, this, &CSitePopView::OnSiteRowChanged);
    connect(this, &CXTListViewEx::rowsDeleted, this, [this] {
        // The rollback sets m_changingSites for the emit and restores its previous value
        // afterwards, however the block is left.
        const QScopedValueRollback<bool> changing(m_changingSites, true);
        Q_EMIT m_document.SitesChanged();
    });
    connect(&document, &CKelpieDoc::ProjectRead, this, &CXTListViewEx::InitialUpdate);
    UpdateCommands();
}

QString CSitePopView::AdjustCellText(int row, const QString& columnName, const QString& text) const
{
    static const QString kLinks = QStringLiteral(" Links");
    // For a column named "X Links", the look-up "X" is checked for a block at that row, and a
    // blocked one shows "blocked" instead of its figure.
    if (columnName.endsWith(kLinks, Qt::CaseInsensitive) &&
        m_document.m_sitePopData.IsLookupBlockedAt(row, columnName.chopped(kLinks.size())))
        return QStringLiteral("blocked");
    return app::SitePopDisplayText(columnName, text);
}

void CSitePopView::OnSiteRowChanged(int row)
{
    // A row inside the list changed in place and only needs a repaint. Any other index, such as -1
    // or a row past the end, means rows came or went, so the whole list is rebuilt.
    if (row >= 0 && row < RowCount())
        Redraw();
    else
        RefreshFromDocument();
}

void CSitePopView::RefreshFromDocument()
{
    // Rows may have come or gone: the selected site stays selected by its address.
    const QString current = SelectedUrl();
    SetSuppressNotices(true);
    UpdateFromDocument();
    // Only a single selected site is remembered. For example, a site at row 3 whose upper
    // neighbour was removed is found again at row 2 and reselected there.
    const int row = current.isEmpty() ? -1 : m_document.m_sitePopData.FindRow(kUrl, current);
    // The site is reselected only if the rebuild lost it, so a selection that survived is left
    // alone.
    if (row >= 0 && SelectedUrl() != current) {
        selectionModel()->clearSelection();
        SelectRow(row);
    }
    // Notices stay off during the rebuild, so the selections in between never reach
    // OnSelectionChanged.
    SetSuppressNotices(false);
    UpdateActions();
    UpdateCommands();
}

QString CSitePopView::SelectedUrl() const
{
    // Empty unless exactly one row is selected.
    if (SelectedCount() != 1)
        return QString();
    return m_document.m_sitePopData.GetText(FirstSelectedRow(), kUrl);
}

void CSitePopView::SelectOnly(int row)
{
    SetSuppressNotices(true);
    // The selection is cleared silently, so listeners see the new row selected without an empty
    // selection in between.
    selectionModel()->clearSelection();
    SetSuppressNotices(false);
    SelectRow(row);
    setCurrentIndex(ListModel()->index(row, 0));
    scrollTo(ListModel()->index(row, 0));
}

bool CSitePopView::SelectUrl(const QString& url)
{
    // The view's row count can lag behind the document, for example just after a site was added,
    // so it is reset before searching.
    if (RowCount() != m_document.m_sitePopData.GetRowCount())
        ResetRowCount();
    const int row = m_document.m_sitePopData.FindUrlRow(kUrl, url);
    if (row < 0)
        return false;
    SelectOnly(row);
    return true;
}

QStringList CSitePopView::SelectedAddresses() const
{
    QStringList urls;
    for (int row : SelectedRows()) {
        const QString prepared = app::PrepareSiteAddress(m_document.m_sitePopData.GetText(row, kUrl));
        if (!prepared.isEmpty())
            urls.append(prepared);
    }
    return urls;
}

void CSitePopView::UpdateCommands()
{
    const bool selected = SelectedCount() > 0;
    for (int id : {kCmdLookupSelected, kCmdLookupSiteVisibility, kCmdLookupOwnPage, kCmdCopySelectedKeywords})
        Command(id)->setEnabled(selected);
    Command(kCmdCopyAllKeywords)->setEnabled(RowCount() > 0);
}

void CSitePopView::OnSelectionChanged(int)
{
    // Reporting the selected site to the document must not rebuild this view, which already shows
    // that site.
    const QScopedValueRollback<bool> changing(m_changingSites, true);
    app::SelectSite(m_document, SelectedUrl());
}

void CSitePopView::ResetRowCount()
{
    // Command enabling depends on the row count, so the commands are updated after the reset.
    CXTListViewEx::ResetRowCount();
    UpdateCommands();
}
