#include "gui/views/SitePopView.h"

#include "core/app/KelpieDoc.h"
#include "core/app/ResearchViews.h"
#include "core/app/SitePopStores.h"
#include "gui/views/BoundTableModel.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

namespace {
const QString kUrl = QStringLiteral("URL");
}

CSitePopView::CSitePopView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : CResultListView(
          profile, QStringLiteral("Site Pop View"),
          QStringLiteral("#:w70f,URL:w285,PR:w50,Google Links:w100,Alexa Rank:w80,Alexa Links:w100f"),
          parent),
      m_document(document)
{
    setObjectName(QStringLiteral("sitePopView"));
    Model()->SetDisplayRule(&app::SitePopDisplayText);
    AddCommand(2240, QStringLiteral("Selected URLs"));
    AddCommand(2241, QStringLiteral("All URLs"));
    AddCommand(1460, QStringLiteral("All &Lookups"), QKeySequence(Qt::Key_Return));
    AddCommand(2246, QStringLiteral("Only Site Visibility"));
    AddCommand(2245, QStringLiteral("Only Web Page URL"));
    const auto copy = [this](bool selected) {
        Q_EMIT CopyText(ColumnTexts(kUrl, selected).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    };
    connect(Command(2240), &QAction::triggered, this, [copy] { copy(true); });
    connect(Command(2241), &QAction::triggered, this, [copy] { copy(false); });
    connect(Command(1460), &QAction::triggered, this, [this] {
        const QStringList urls = SelectedAddresses();
        if (!urls.isEmpty())
            Q_EMIT SiteLookupsRequested(urls);
    });
    connect(Command(2246), &QAction::triggered, this, [this] {
        const QStringList urls = SelectedAddresses();
        if (!urls.isEmpty())
            Q_EMIT SiteKindsRequested(urls, {QStringLiteral("Alexa"), QStringLiteral("Google PR"),
                                             QStringLiteral("Google SitePop")});
    });
    // The site's own page: its phrases and links show in the page view.
    connect(Command(2245), &QAction::triggered, this, [this] {
        const QStringList urls = SelectedAddresses();
        if (!urls.isEmpty())
            Q_EMIT SiteKindsRequested(urls, {QStringLiteral("html")});
    });
    connect(&document, &CBrickyardDoc::Updated, this, &CSitePopView::OnDocumentUpdated);
    Model()->Bind(&m_document.m_sitePopData);
}

void CSitePopView::OnDocumentUpdated(QObject* sender, qint64 hint, QObject* hintObject)
{
    if (hintObject == app::SitePopRowHint() && hint >= 0 && hint < Model()->rowCount()) {
        Model()->RedrawRow(int(hint));
        return;
    }
    if (sender == this)
        return;
    const QString current = Model()->Text(SingleSelectedRow(), kUrl);
    const QSignalBlocker block(selectionModel());
    Model()->Reload();
    horizontalHeader()->setSortIndicatorShown(false);
    const int row = current.isEmpty() ? -1 : m_document.m_sitePopData.FindRow(kUrl, current);
    if (row >= 0)
        SelectRow(row);
    UpdateCommands();
}

bool CSitePopView::SelectUrl(const QString& url)
{
    if (Model()->rowCount() != m_document.m_sitePopData.GetRowCount())
        Model()->Reload();
    const int row = m_document.m_sitePopData.FindUrlRow(kUrl, url);
    if (row < 0)
        return false;
    SelectRow(row);
    return true;
}

QStringList CSitePopView::SelectedAddresses() const
{
    QStringList urls;
    for (const QString& url : ColumnTexts(kUrl, true)) {
        const QString prepared = app::PrepareSiteAddress(url);
        if (!prepared.isEmpty())
            urls.append(prepared);
    }
    return urls;
}

void CSitePopView::FillMenu(QMenu* menu)
{
    QMenu* copy = menu->addMenu(QStringLiteral("&Copy To Clipboard"));
    copy->addAction(Command(1455));
    copy->addAction(Command(1454));
    copy->addSeparator();
    copy->addAction(Command(2240));
    copy->addAction(Command(2241));
    menu->addSeparator();
    QMenu* exports = menu->addMenu(QStringLiteral("Export"));
    exports->addAction(Command(2163));
    exports->addAction(Command(2159));
    menu->addSeparator();
    QMenu* lookups = menu->addMenu(QStringLiteral("Lookup Selected"));
    lookups->addAction(Command(1460));
    lookups->addSeparator();
    lookups->addAction(Command(2246));
    lookups->addAction(Command(2245));
    menu->addSeparator();
    menu->addAction(Command(1459));
    menu->addSeparator();
    menu->addAction(Command(1456));
    menu->addAction(Command(1457));
    menu->addAction(Command(1458));
    menu->addSeparator();
    menu->addAction(Command(1453));
}

void CSitePopView::UpdateCommands()
{
    CResultListView::UpdateCommands();
    const bool selected = !SelectedRows().isEmpty();
    for (int id : {1460, 2246, 2245, 2240})
        Command(id)->setEnabled(selected);
    Command(2241)->setEnabled(Model()->rowCount() > 0);
}

void CSitePopView::OnSelectionChanged()
{
    if (app::SelectSite(m_document, Model()->Text(SingleSelectedRow(), kUrl)))
        m_document.UpdateAllViews(this);
}

CMySitePopView::CMySitePopView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : CSitePopView(profile, document, parent)
{
    setObjectName(QStringLiteral("mySitePopView"));
}

void CMySitePopView::OnSelectionChanged()
{
    if (app::SelectOwnSite(m_document, Model()->Text(SingleSelectedRow(), kUrl)))
        m_document.UpdateAllViews(this);
}
