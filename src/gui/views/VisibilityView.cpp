/*
 * Shows a chosen site's visibility history. Reload fills the site box from the project's own site
 * and the search results' hosts, and SetSite or a choice in the box starts Read. Read gathers
 * keyword volumes on the GUI thread, then reads the history store on a worker thread. A shared
 * generation counter ties each read to its request, so only the newest result reaches Show, which
 * fills the rows model, the per-engine chart lines and the no-volume label.
 */
#include "gui/views/VisibilityView.h"

#include "core/app/KelpieDoc.h"
#include "core/app/ProjectHistory.h"
#include "core/history/HistoryStore.h"
#include "core/history/Visibility.h"
#include "core/kwdb/KwDatabase.h"
#include "core/research/OwnSite.h"
#include "core/research/RankComparison.h"
#include "gui/views/HistoryChart.h"
#include "gui/views/TextRowsModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

CVisibilityView::CVisibilityView(CProfile& profile, CKelpieDoc& document, CKwDatabase& database,
                                 QWidget* parent)
    : QWidget(parent), m_profile(profile), m_document(document), m_database(database)
{
    setObjectName(QStringLiteral("visibilityView"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* siteLabel = new QLabel(QStringLiteral("&Site:"), this);
    m_siteBox = new QComboBox(this);
    m_siteBox->setObjectName(QStringLiteral("visibilitySite"));
    m_siteBox->setEditable(true);
    // Typed sites stay out of the list; Reload rebuilds the list.
    m_siteBox->setInsertPolicy(QComboBox::NoInsert);
    m_siteBox->setMinimumContentsLength(28);
    m_siteBox->setAccessibleName(QStringLiteral("Site"));
    siteLabel->setBuddy(m_siteBox);
    bar->addWidget(siteLabel);
    bar->addWidget(m_siteBox);
    bar->addStretch(1);
    layout->addLayout(bar);
    auto* split = new QSplitter(Qt::Vertical, this);
    m_chart = new CHistoryChart(CHistoryChart::Axis::Share, split);
    m_chart->setObjectName(QStringLiteral("visibilityChart"));
    m_rows = new CTextRowsModel({QStringLiteral("Date"), QStringLiteral("Engine"),
                                 QStringLiteral("Visibility"), QStringLiteral("Keywords"),
                                 QStringLiteral("Without Volume"), QStringLiteral("No Answer")},
                                this);
    m_rows->SetNumberColumns({2, 3, 4, 5});
    auto* table = new QTableView(split);
    table->setObjectName(QStringLiteral("visibilityRows"));
    table->setModel(m_rows);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table: its rows are read, not edited.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    split->addWidget(m_chart);
    split->addWidget(table);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    m_noVolume = new QLabel(this);
    m_noVolume->setObjectName(QStringLiteral("visibilityNoVolume"));
    m_noVolume->setWordWrap(true);
    m_noVolume->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_noVolume);
    // Picking from the list and pressing Return in the edit both go through SetSite, which trims
    // the text.
    connect(m_siteBox, &QComboBox::activated, this, [this] { SetSite(m_siteBox->currentText()); });
    connect(m_siteBox->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { SetSite(m_siteBox->currentText()); });
    // Clearing the site lets Reload choose the default again; a hidden view reloads on its next
    // show instead.
    connect(&document, &CKelpieDoc::ProjectRead, this, [this] {
        m_site.clear();
        if (isVisible())
            Reload();
    });
}

void CVisibilityView::SetHistory(CProjectHistory* history)
{
    m_history = history;
}

void CVisibilityView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Reload();
}

void CVisibilityView::Reload()
{
    QStringList sites;
    const QString own = research::OwnSite(m_profile, m_document.GetProjectName());
    if (!own.isEmpty())
        sites.append(own);
    // The own site comes first and each host appears once, skipping empty ones.
    for (const QString& host : research::LoadRankList(m_document.m_searchResults, 0).hosts) {
        if (!host.isEmpty() && !sites.contains(host))
            sites.append(host);
    }
    // value(0) gives an empty site when there are none, and Read then shows the empty state.
    if (m_site.isEmpty())
        m_site = sites.value(0);
    // Signals are blocked while the box is refilled so the refill reaches no connected slot.
    m_siteBox->blockSignals(true);
    m_siteBox->clear();
    m_siteBox->addItems(sites);
    m_siteBox->setEditText(m_site);
    m_siteBox->blockSignals(false);
    Read();
}

void CVisibilityView::SetSite(const QString& site)
{
    m_site = site.trimmed();
    m_siteBox->setEditText(m_site);
    Read();
}

CVisibilityView::~CVisibilityView()
{
    // A read under way runs to its end on its own; nothing of it comes back.
    ++*m_generation;
}

void CVisibilityView::Read()
{
    // Every read takes a new generation; a thread or finished slot holding an older number drops
    // its work.
    const quint64 generation = ++*m_generation;
    // Without a history or a site there is nothing to read, and Show gets no result.
    CHistoryStore* store = m_history && !m_site.isEmpty() ? m_history->Store() : nullptr;
    if (!store) {
        Show(std::nullopt);
        return;
    }
    // The volumes are read here, where the keyword database's connection lives; the history, which
    // may hold years of look-ups, is read on a thread of its own with a connection of its own.
    auto volumes = std::make_shared<QHash<QString, qint64>>();
    if (m_database.IsConnected()) {
        const CSearchResultTableData& table = m_document.m_searchResults;
        for (int row = 0; row < table.GetRowCount(); ++row) {
            const QString keyword = table.GetText(row, QStringLiteral("Keyword"));
            // Keys are lower-cased here and in the reader's look-up, so keyword case does not
            // matter; a keyword with a volume below 0 is left out, and the reader answers -1 for
            // it.
            const qint64 volume = keyword.isEmpty() ? -1 : m_database.AverageSearchVolume(keyword);
            if (volume >= 0)
                volumes->insert(keyword.toLower(), volume);
        }
    }
    // Shared between the thread, which writes it, and the finished slot, which reads it, so it
    // lives until both are done.
    auto result = std::make_shared<std::optional<CVisibility>>();
    const QString path = store->Path();
    const QString site = m_site;
    // The thread gets copies of the path and the site and opens its own store, so it touches
    // nothing of the view.
    QThread* reader = QThread::create([result, volumes, path, site, generation, wanted = m_generation] {
        CHistoryStore own;
        // A read already superseded before it starts returns without opening the store, leaving
        // the result empty.
        if (generation != wanted->load() || !own.Open(path))
            return;
        *result = history::ReadVisibility(own, site, HistoryFilter(), [&volumes](const QString& keyword) {
            return volumes->value(keyword.toLower(), -1);
        });
    });
    // An older read still running is left to end; only the latest one is shown.
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    // Connected with this as context, so once the view is destroyed the slot no longer runs.
    connect(reader, &QThread::finished, this, [this, result, generation] {
        if (generation == m_generation->load())
            Show(*result);
    });
    // Stays true until Show runs for the latest read.
    m_reading = true;
    reader->start();
}

void CVisibilityView::Show(const std::optional<CVisibility>& visibility)
{
    m_reading = false;
    QList<QStringList> rows;
    QList<ChartLine> chart;
    // One line per engine in kEngineNames order, so EngineIndex indexes straight into the list;
    // lines left without points are removed below.
    for (const QString& engine : CSearchResultTableData::kEngineNames)
        chart.append(ChartLine{engine, {}});
    const QList<VisibilityRow> read = visibility ? visibility->Rows() : QList<VisibilityRow>();
    for (const VisibilityRow& row : read) {
        rows.append({row.date.toString(Qt::ISODate), row.engine,
                     row.keywords > 0 ? QString::number(row.visibility * 100, 'f', 1) + u'%' : QString(),
                     QString::number(row.keywords), QString::number(row.withoutVolume),
                     QString::number(row.unanswered)});
        const int engine = CSearchResultTableData::EngineIndex(row.engine);
        // A row of an engine outside kEngineNames stays in the table but adds no chart point.
        if (engine < 0)
            continue;
        // A day without a weighed keyword is a gap, not a visibility of 0.
        ChartPoint point{row.date.startOfDay(Qt::UTC), std::nullopt, false};
        if (row.keywords > 0)
            point.value = row.visibility;
        chart[engine].points.append(point);
    }
    chart.removeIf([](const ChartLine& line) { return line.points.isEmpty(); });
    m_rows->SetRows(std::move(rows));
    QString empty;
    // An empty text is passed when there are rows, so the chart shows its lines rather than a
    // message.
    if (m_site.isEmpty())
        empty = QStringLiteral("Type a site to see its visibility over the project's keywords.");
    else if (read.isEmpty())
        empty = QStringLiteral("No look-ups kept yet.");
    m_chart->SetLines(std::move(chart), empty);
    const QStringList missing = visibility ? visibility->KeywordsWithoutVolume() : QStringList();
    if (missing.isEmpty())
        m_noVolume->clear();
    else
        m_noVolume->setText(
            QStringLiteral("%1 keyword(s) without a volume in the keyword database, not counted: %2")
                .arg(missing.size())
                .arg(missing.join(QStringLiteral(", "))));
}
