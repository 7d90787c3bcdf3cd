#include "gui/views/SERankCmpView.h"

#include "core/app/KelpieDoc.h"
#include "core/app/ResearchFailures.h"
#include "core/app/SitePopStores.h"
#include "core/web/LookupQueue.h"
#include "gui/app/CommandIcons.h"
#include "gui/views/SERankListCtrl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kCaptionHeight = 24;
}

CSERankCmpView::CSERankCmpView(CProfile& profile, CKelpieDoc& document, const CResearchFailures* failures,
                               QWidget* parent)
    : QWidget(parent), m_document(document), m_failures(failures)
{
    setObjectName(QStringLiteral("rankComparisonView"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(1);
    for (int engine = 0; engine < 3; ++engine) {
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* caption = new QLabel(this);
        caption->setObjectName(QStringLiteral("caption") + CSearchResultTableData::kEngineNames.at(engine));
        caption->setFixedHeight(kCaptionHeight);
        caption->setAutoFillBackground(true);
        caption->setBackgroundRole(QPalette::Button);
        caption->setForegroundRole(QPalette::ButtonText);
        caption->setContentsMargins(6, 0, 6, 0);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        caption->setTextFormat(Qt::RichText);
        auto* list = new CSERankListCtrl(profile, document.m_searchResults, engine, this);
        column->addWidget(caption);
        column->addWidget(list, 1);
        columns->addLayout(column, 1);
        m_captions.at(engine) = caption;
        m_lists.at(engine) = list;
        connect(list, &CSERankListCtrl::SingleRowSelected, this,
                [this, engine](int row) { Synchronise(engine, row); });
        connect(list, &CSERankListCtrl::CopyText, this, &CSERankCmpView::CopyText);
        connect(list, &CSERankListCtrl::OpenUrlRequested, this, &CSERankCmpView::OpenUrlRequested);
        connect(list->RankModel(), &QAbstractItemModel::modelReset, this, &CSERankCmpView::UpdateColours);
    }
    connect(&document, &CBrickyardDoc::Updated, this, [this](QObject* sender, qint64, QObject* hint) {
        // Site popularity rows redrawn one by one do not concern the comparison.
        if (sender != this && hint != app::SitePopRowHint())
            Reload();
    });
    if (m_failures)
        connect(m_failures, &CResearchFailures::Changed, this, [this] {
            for (int engine = 0; engine < 3; ++engine)
                SetCaption(engine, m_marks.at(engine));
        });
    Reload();
}

void CSERankCmpView::SetQueue(const CLookupQueue* queue)
{
    m_queue = queue;
    if (!m_queue)
        return;
    const auto refresh = [this] {
        for (int engine = 0; engine < 3; ++engine)
            SetCaption(engine, m_marks.at(engine));
    };
    connect(m_queue, &CLookupQueue::LookupTicked, this, refresh);
    connect(m_queue, &CLookupQueue::LookupRouted, this, refresh);
    refresh();
}

void CSERankCmpView::Reload()
{
    for (int engine = 0; engine < 3; ++engine) {
        m_lists.at(engine)->Load();
        m_lists.at(engine)->RankModel()->SetMarkedHost(QString());
        SetCaption(engine, -1);
    }
}

void CSERankCmpView::UpdateColours()
{
    std::array<QSet<QString>, 3> hosts;
    for (int engine = 0; engine < 3; ++engine)
        hosts.at(engine) = research::HostSet(m_lists.at(engine)->RankModel()->List());
    for (int engine = 0; engine < 3; ++engine) {
        QSet<QString> others = hosts.at((engine + 1) % 3);
        others.unite(hosts.at((engine + 2) % 3));
        m_lists.at(engine)->RankModel()->SetOtherHosts(std::move(others));
    }
}

void CSERankCmpView::SetCaption(int engine, int mark)
{
    m_marks.at(engine) = mark;
    const QString& name = CSearchResultTableData::kEngineNames.at(engine);
    QString text = name.toHtmlEscaped();
    const QString keyword = m_document.m_searchResults.GetPivot();
    const QString failure = m_failures ? m_failures->Failure(keyword, name) : QString();
    bool queued = false;
    if (m_queue && !keyword.isEmpty()) {
        for (const LookupRequest& request : m_queue->Queue())
            queued = queued || (request.term == keyword && request.type == name);
    }
    if (queued)
        text += QStringLiteral(" <span style='font-weight:normal'>- waiting in the queue</span>");
    if (!failure.isEmpty())
        text += QStringLiteral(" <span style='color:#d04040'>- look-up failed: %1</span>")
                    .arg(failure.toHtmlEscaped());
    if (mark == 1)
        text = QStringLiteral("<span style='color:#2e9e4e'>&#10004;</span> ") + text;
    else if (mark == 0)
        text = QStringLiteral("<span style='color:#d04040'>&#10008;</span> ") + text;
    m_captions.at(engine)->setText(text);
    m_captions.at(engine)->setToolTip(failure.isEmpty() ? name : name + QStringLiteral(": ") + failure);
}

void CSERankCmpView::Synchronise(int engine, int row)
{
    const research::RankList& list = m_lists.at(engine)->RankModel()->List();
    const QString host = list.hosts.value(row);
    m_lists.at(engine)->RankModel()->SetMarkedHost(QString());
    for (int other = 0; other < 3; ++other) {
        if (other == engine)
            continue;
        CSERankListCtrl* target = m_lists.at(other);
        target->RankModel()->SetMarkedHost(host);
        const int found = research::FirstRowOfHost(target->RankModel()->List(), host);
        if (found >= 0) {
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
