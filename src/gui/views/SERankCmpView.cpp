/*
 * Lays out three engine columns side by side, each a caption, a feature strip and a rank list of
 * the current keyword, and keeps the three consistent. Document signals reload all the lists, and
 * every load ends in Loaded. Loaded clears the marks and captions, recolours rows whose host
 * appears in another engine's list, and rereads the trends from the project history. A single
 * selection in one list marks that host in the other two and puts a check or a cross on their
 * captions. The captions are rebuilt whenever the lookup queue or the failure record signals a
 * change, and m_marks keeps each caption's icon through those rebuilds.
 */
#include "gui/views/SERankCmpView.h"

#include "core/app/CommandId.h"
#include "core/app/KelpieDoc.h"
#include "core/app/ProjectHistory.h"
#include "core/app/ResearchFailures.h"
#include "core/app/SitePopStores.h"
#include "core/app/TrackedSites.h"
#include "core/web/LookupQueue.h"
#include "gui/views/EngineCaption.h"
#include "gui/views/FeatureStrip.h"
#include "gui/views/SERankListCtrl.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kCaptionHeight = 24;
} // namespace

CSERankCmpView::CSERankCmpView(CProfile& profile, CKelpieDoc& document, const CResearchFailures* failures,
                               QWidget* parent)
    : QWidget(parent), m_document(document), m_failures(failures), m_profile(profile)
{
    setObjectName(QStringLiteral("rankComparisonView"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(1);
    // Engine indices 0 to 2 index kEngineNames and the three member arrays directly, so the
    // columns appear in engine order.
    for (int engine = 0; engine < 3; ++engine) {
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* caption = new CEngineCaption(this);
        caption->setObjectName(QStringLiteral("caption") + CSearchResultTableData::kEngineNames.at(engine));
        caption->setFixedHeight(kCaptionHeight);
        caption->setAutoFillBackground(true);
        caption->setBackgroundRole(QPalette::Button);
        caption->setForegroundRole(QPalette::ButtonText);
        caption->setContentsMargins(6, 0, 6, 0);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        auto* list = new CSERankListCtrl(profile, document.m_searchResults, engine, this);
        auto* strip = new CFeatureStrip(this);
        strip->setObjectName(QStringLiteral("features") + CSearchResultTableData::kEngineNames.at(engine));
        column->addWidget(caption);
        column->addWidget(strip);
        column->addWidget(list, 1);
        m_strips.at(engine) = strip;
        columns->addLayout(column, 1);
        m_captions.at(engine) = caption;
        m_lists.at(engine) = list;
        // The engine is captured by value, so each list's selection change synchronises from its
        // own column.
        connect(list, &CXTListCtrlEx::selectionChangeCommand, this, [this, engine] { Synchronise(engine); });
        // Reloading restores the rank order after a sort by another column.
        auto* reload = new QAction(
            QStringLiteral("Reload %1 List").arg(CSearchResultTableData::kEngineNames.at(engine)), this);
        // Command ids are consecutive from kCmdReloadGoogleList, one per engine; for example,
        // engine 2 gets kCmdReloadGoogleList + 2.
        reload->setObjectName(QStringLiteral("command%1").arg(kCmdReloadGoogleList + engine));
        connect(reload, &QAction::triggered, this, [this, engine] { ReloadList(engine); });
        addAction(reload);
    }
    connect(&document, &CKelpieDoc::ResultsChanged, this, &CSERankCmpView::Reload);
    // The project read holds the current keyword's pages: the lists show them at once.
    connect(&document, &CKelpieDoc::ProjectRead, this, &CSERankCmpView::Reload);
    // Without a failure record no connection is made, and captions never show a failure.
    if (m_failures)
        connect(m_failures, &CResearchFailures::Changed, this, &CSERankCmpView::RefreshCaptions);
    Reload();
}

void CSERankCmpView::SetQueue(const CLookupQueue* queue)
{
    m_queue = queue;
    // A null queue is stored, so on their next refresh the captions show nothing queued.
    if (!m_queue)
        return;
    connect(m_queue, &CLookupQueue::LookupTicked, this, &CSERankCmpView::RefreshCaptions);
    connect(m_queue, &CLookupQueue::LookupRouted, this, &CSERankCmpView::RefreshCaptions);
    // The history keeps a look-up once it was routed: the trends then include it.
    connect(m_queue, &CLookupQueue::LookupRouted, this, [this](const LookupResult& result) {
        // Only look-ups that belong to an engine and whose term is the keyword now shown (ignoring
        // case) cause the trends to be reread. Other routed look-ups only refresh the captions.
        if (CSearchResultTableData::EngineIndex(result.type) >= 0 &&
            result.term.compare(m_document.m_searchResults.GetPivot(), Qt::CaseInsensitive) == 0)
            ReloadTrends();
    });
    RefreshCaptions();
}

void CSERankCmpView::SetHistory(CProjectHistory* history)
{
    m_history = history;
    ReloadTrends();
}

void CSERankCmpView::ReloadTrends()
{
    const QString keyword = m_document.m_searchResults.GetPivot();
    // With no history or no keyword there is no store, so an empty CKeywordTrend is used and every
    // list gets an empty trend map.
    CHistoryStore* store = m_history && !keyword.isEmpty() ? m_history->Store() : nullptr;
    // One read of the keyword's latest snapshots; the lists paint from what it gives.
    const CKeywordTrend trend = store ? CKeywordTrend::Read(*store, keyword) : CKeywordTrend();
    for (int engine = 0; engine < 3; ++engine) {
        QHash<QString, SiteTrend> trends;
        // An engine with no snapshot of the keyword gets an empty map. Otherwise each distinct
        // non-empty host is looked up once, even if it fills several rows.
        if (trend.SnapshotCount(engine) > 0) {
            for (const QString& host : m_lists.at(engine)->List().hosts) {
                if (!host.isEmpty() && !trends.contains(host))
                    trends.insert(host, trend.Trend(engine, host));
            }
        }
        m_lists.at(engine)->SetTrends(std::move(trends));
    }
}

void CSERankCmpView::SetFrameUi(IFrameUi* ui)
{
    for (CSERankListCtrl* list : m_lists)
        list->SetFrameUi(ui);
}

void CSERankCmpView::Reload()
{
    for (int engine = 0; engine < 3; ++engine) {
        m_lists.at(engine)->Load();
        ShowFeatures(engine);
    }
    // Loaded runs once, after all three lists are loaded, because each list's colours depend on
    // the hosts of the other two.
    Loaded();
}

void CSERankCmpView::ReloadList(int engine)
{
    m_lists.at(engine)->Load();
    ShowFeatures(engine);
    // Reloading even one list changes which hosts the others share, so marks, captions, colours
    // and trends are all refreshed, as in a full reload.
    Loaded();
}

void CSERankCmpView::ShowFeatures(int engine)
{
    // The features are copied, so marking which tracked sites own them leaves the document's
    // stored features unchanged.
    PageFeatures features = m_document.m_searchResults.m_features.at(engine);
    research::MarkFeatureOwners(features, app::TrackedSites(m_profile, m_document));
    m_strips.at(engine)->SetFeatures(features);
}

void CSERankCmpView::Loaded()
{
    for (CSERankListCtrl* list : m_lists)
        list->SetMarkedHost(QString());
    // Passing -1 removes the found or not-found icon from every caption, since no host is marked
    // any more.
    for (int i = 0; i < 3; ++i)
        SetCaption(i, -1);
    UpdateColours();
    ReloadTrends();
}

void CSERankCmpView::UpdateColours()
{
    std::array<QSet<QString>, 3> hosts;
    for (int engine = 0; engine < 3; ++engine)
        hosts.at(engine) = research::HostSet(m_lists.at(engine)->List());
    for (int engine = 0; engine < 3; ++engine) {
        // For engine 0 the others are engines 1 and 2; for engine 1 they are 2 and 0; for engine 2
        // they are 0 and 1. Each list is coloured against the union of the other two lists' hosts.
        QSet<QString> others = hosts.at((engine + 1) % 3);
        others.unite(hosts.at((engine + 2) % 3));
        m_lists.at(engine)->SetOtherHosts(std::move(others));
    }
}

void CSERankCmpView::RefreshCaptions()
{
    // Each caption is rebuilt with the mark it already has, so a queue or failure change keeps the
    // check or cross.
    for (int engine = 0; engine < 3; ++engine)
        SetCaption(engine, m_marks.at(engine));
}

void CSERankCmpView::SetCaption(int engine, int mark)
{
    m_marks.at(engine) = mark;
    const QString& name = CSearchResultTableData::kEngineNames.at(engine);
    const CSearchResultTableData& results = m_document.m_searchResults;
    const QString keyword = results.GetPivot();
    const QString failure = m_failures ? m_failures->Failure(keyword, name) : QString();
    const bool blocked = !keyword.isEmpty() && results.IsLookupBlocked(keyword, name);
    bool queued = false;
    if (m_queue && !keyword.isEmpty()) {
        // The keyword counts as queued for this engine if any request has the engine's name as its
        // type and the keyword as its term, ignoring case.
        for (const LookupRequest& request : m_queue->Queue())
            queued =
                queued || (request.type == name && request.term.compare(keyword, Qt::CaseInsensitive) == 0);
    }
    QString text = name.toHtmlEscaped();
    QString tail;
    QString state;
    // The checks run in the order queued, blocked, failure. The caption text collects every label
    // that applies, but the explanation in state keeps only the last one. For example, a queued
    // and blocked look-up shows both labels with only the blocked explanation.
    if (queued) {
        text += QStringLiteral(" <span style='font-weight:normal'>- waiting in the queue</span>");
        state = QStringLiteral("Waiting in the queue for %1.").arg(name);
    }
    if (blocked) {
        text += QStringLiteral(" <span style='color:#c07000'>- blocked</span>");
        state = QStringLiteral("%1 blocked the look-up of \"%2\" (a captcha or consent page instead of "
                               "results). The results shown are the ones stored before.")
                    .arg(name, keyword);
    }
    // A failure reads "incomplete" while the list still holds rows read earlier, and "look-up
    // failed" with the error text when it holds none.
    if (!failure.isEmpty() && m_lists.at(engine)->RowCount() > 0) {
        // A later page failed, or a new look-up did: the rows shown are partial or older.
        text += QStringLiteral(" <span style='color:#c07000'>- incomplete</span>");
        state = QStringLiteral("The last %1 look-up of \"%2\" failed (%3); the results shown were read "
                               "before.")
                    .arg(name, keyword, failure);
    } else if (!failure.isEmpty()) {
        // The error text may be long: the caption shows what fits of it.
        text += QStringLiteral(" <span style='color:#d04040'>- look-up failed:</span>");
        tail = failure;
        state = QStringLiteral("The %1 look-up of \"%2\" failed:\n%3").arg(name, keyword, failure);
    }
    // A mark of 1 puts a green check before the name and 0 puts a red cross; any other value, such
    // as -1, leaves the caption without an icon.
    if (mark == 1)
        text = QStringLiteral("<span style='color:#2e9e4e'>&#10004;</span> ") + text;
    else if (mark == 0)
        text = QStringLiteral("<span style='color:#d04040'>&#10008;</span> ") + text;
    m_captions.at(engine)->SetParts(text, tail, QStringLiteral("#d04040"), state);
    // An empty list shows the caption's explanation when there is one. Without one, it says that
    // the keyword has no results from the engine, or, when there is no keyword, how to start a
    // search.
    if (state.isEmpty() && !keyword.isEmpty())
        state = QStringLiteral("No %1 results for \"%2\".").arg(name, keyword);
    else if (state.isEmpty())
        state = tr("No %1 results yet.\nType a keyword in the task panel and press Analyze to see the sites "
                   "and pages that compete for it.")
                    .arg(name);
    m_lists.at(engine)->SetEmptyText(state);
}

void CSERankCmpView::Synchronise(int engine)
{
    CSERankListCtrl* picked = m_lists.at(engine);
    // Only a single selected row synchronises; selecting several rows or none leaves the other
    // lists as they are.
    if (picked->SelectedCount() != 1)
        return;
    // The picked list itself is never framed, and its caption always gets the check.
    const QString host = picked->List().hosts.value(picked->FirstSelectedRow());
    picked->SetMarkedHost(QString());
    for (int other = 0; other < 3; ++other) {
        if (other == engine)
            continue;
        CSERankListCtrl* target = m_lists.at(other);
        target->SetMarkedHost(host);
        const int found = research::FirstRowOfHost(target->List(), host);
        if (found >= 0) {
            // For example, a host found at row 4 of another list scrolls that row to the top and
            // gives the list's caption a check. A host missing there scrolls the list to its top
            // and gives the caption a cross.
            target->scrollTo(target->model()->index(found, 0), QAbstractItemView::PositionAtTop);
            SetCaption(other, 1);
        } else {
            target->scrollToTop();
            SetCaption(other, 0);
        }
    }
    SetCaption(engine, 1);
}

CSERankListCtrl* CSERankCmpView::FocusedList() const
{
    for (CSERankListCtrl* list : m_lists) {
        if (list->hasFocus())
            return list;
    }
    return nullptr;
}
