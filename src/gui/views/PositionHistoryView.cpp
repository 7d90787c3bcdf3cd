/*
 * Shows the kept position series of the document's current keyword for one site, with a chart of
 * one line per engine above a table listing every look-up. Reload takes the keyword from the
 * search results' pivot and refills the site box from the hosts the engines ranked. ReadSeries
 * then reads the series from the project history's store and fills the table, the chart and the
 * caption. Until SetHistory supplies a history, the view shows an empty series. It reloads when it
 * is shown, and while visible it also reloads when results change or a project is read.
 */
#include "gui/views/PositionHistoryView.h"

#include "core/app/KelpieDoc.h"
#include "core/app/ProjectHistory.h"
#include "core/history/PositionHistory.h"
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
#include <QVBoxLayout>

namespace {

// A zero or negative position or best value shows as an empty cell instead of a number.
QString Number(int value)
{
    return value > 0 ? QString::number(value) : QString();
}

} // namespace

CPositionHistoryView::CPositionHistoryView(CKelpieDoc& document, QWidget* parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("positionHistoryView"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("positionHistoryCaption"));
    auto* siteLabel = new QLabel(QStringLiteral("&Site:"), this);
    m_siteBox = new QComboBox(this);
    m_siteBox->setObjectName(QStringLiteral("positionHistorySite"));
    m_siteBox->setEditable(true);
    // NoInsert keeps typed sites out of the list, so the list only ever holds the hosts from the
    // current results.
    m_siteBox->setInsertPolicy(QComboBox::NoInsert);
    m_siteBox->setMinimumContentsLength(28);
    m_siteBox->setAccessibleName(QStringLiteral("Site"));
    siteLabel->setBuddy(m_siteBox);
    bar->addWidget(m_caption, 1);
    bar->addWidget(siteLabel);
    bar->addWidget(m_siteBox);
    layout->addLayout(bar);
    auto* split = new QSplitter(Qt::Vertical, this);
    m_chart = new CHistoryChart(CHistoryChart::Axis::Positions, split);
    m_chart->setObjectName(QStringLiteral("positionHistoryChart"));
    m_rows = new CTextRowsModel({QStringLiteral("Date"), QStringLiteral("Engine"), QStringLiteral("Position"),
                                 QStringLiteral("Change"), QStringLiteral("Best"), QStringLiteral("Status")},
                                this);
    // Position (column 2) and Best (column 4) are marked as number columns.
    m_rows->SetNumberColumns({2, 4});
    m_table = new QTableView(split);
    m_table->setObjectName(QStringLiteral("positionHistoryRows"));
    m_table->setModel(m_rows);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table: its rows are read, not edited.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    split->addWidget(m_chart);
    split->addWidget(m_table);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    // A site is taken when chosen from the list or typed and confirmed.
    connect(m_siteBox, &QComboBox::activated, this, [this] { SetSite(m_siteBox->currentText()); });
    connect(m_siteBox->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { SetSite(m_siteBox->currentText()); });
    // A hidden view skips the reload. showEvent reloads it when it appears, so it still catches
    // up.
    connect(&document, &CKelpieDoc::ResultsChanged, this, [this] {
        if (isVisible())
            Reload();
    });
    connect(&document, &CKelpieDoc::ProjectRead, this, [this] {
        // A newly read project forgets the user's site choice, so the next keyword falls back to
        // its top host.
        m_siteChosen = false;
        if (isVisible())
            Reload();
    });
}

void CPositionHistoryView::SetHistory(CProjectHistory* history)
{
    m_history = history;
}

void CPositionHistoryView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Reload();
}

QStringList CPositionHistoryView::HostsOfKeyword() const
{
    // The engines' hosts in rank order, Google's first: the top result leads.
    QStringList hosts;
    // A host ranked by several engines is kept once, at its first place. Empty hosts are skipped.
    for (int engine = 0; engine < CSearchResultTableData::kEngineCount; ++engine) {
        for (const QString& host : research::LoadRankList(m_document.m_searchResults, engine).hosts) {
            if (!host.isEmpty() && !hosts.contains(host))
                hosts.append(host);
        }
    }
    return hosts;
}

void CPositionHistoryView::Reload()
{
    const QString keyword = m_document.m_searchResults.GetPivot();
    // On a keyword change, a site picked automatically is dropped, while one the user chose stays.
    // If no site is left, the first host is used, which is empty when no engine has results.
    if (keyword != m_keyword && !m_siteChosen)
        m_site.clear();
    m_keyword = keyword;
    const QStringList hosts = HostsOfKeyword();
    if (m_site.isEmpty())
        m_site = hosts.value(0);
    // Signals are blocked while the box is refilled, so clearing and adding items does not fire
    // activated and call SetSite.
    m_siteBox->blockSignals(true);
    m_siteBox->clear();
    m_siteBox->addItems(hosts);
    m_siteBox->setEditText(m_site);
    m_siteBox->blockSignals(false);
    ReadSeries();
}

void CPositionHistoryView::SetSite(const QString& site)
{
    // An empty or blank entry clears the site and the user choice, so the next Reload falls back
    // to the top host.
    m_site = site.trimmed();
    m_siteChosen = !m_site.isEmpty();
    m_siteBox->setEditText(m_site);
    ReadSeries();
}

void CPositionHistoryView::ReadSeries()
{
    // There is no store when no history has been set or when the keyword or site is empty, and
    // then the series is empty.
    CHistoryStore* store =
        m_history && !m_keyword.isEmpty() && !m_site.isEmpty() ? m_history->Store() : nullptr;
    const QList<HistoryLine> lines =
        store ? CPositionHistory::LinesOf(m_keyword, m_site, store->SiteSeries(m_keyword, m_site))
              : QList<HistoryLine>();
    QList<QStringList> rows;
    rows.reserve(lines.size());
    QList<ChartLine> chart;
    // The chart gets one entry per name in kEngineNames, and EngineIndex picks the entry for each
    // look-up.
    for (const QString& engine : CSearchResultTableData::kEngineNames)
        chart.append(ChartLine{engine, {}});
    for (const HistoryLine& line : lines) {
        rows.append({line.takenAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")), line.engine,
                     Number(line.position), line.change, Number(line.best), line.status});
        const int engine = CSearchResultTableData::EngineIndex(line.engine);
        // A look-up with an unknown engine name still gets a table row but adds no chart point.
        if (engine < 0)
            continue;
        // A point keeps no value unless the status counts as answered, which leaves a gap. An
        // answered look-up with a position greater than 0 plots that position. An answered look-up
        // without one is marked absent instead.
        ChartPoint point{line.takenAt, std::nullopt, false};
        if (history::IsAnswered(line.status)) {
            if (line.position > 0)
                point.value = line.position;
            else
                point.absent = true;
        }
        chart[engine].points.append(point);
    }
    // Engines without a look-up draw no line.
    chart.removeIf([](const ChartLine& line) { return line.points.isEmpty(); });
    m_rows->SetRows(std::move(rows));
    m_table->resizeColumnsToContents();
    // The empty text tells the user whether no keyword is chosen or the keyword simply has no kept
    // look-ups. When there are lines, it stays empty.
    QString empty;
    if (m_keyword.isEmpty())
        empty = QStringLiteral("Choose a keyword in the task panel to see its history.");
    else if (lines.isEmpty())
        empty = QStringLiteral("No look-ups of \"%1\" kept yet.").arg(m_keyword);
    m_chart->SetLines(std::move(chart), empty);
    // The keyword and site are HTML-escaped because the caption is rich text. For example, keyword
    // "red shoes" with 3 look-ups reads "<b>red shoes</b> - positions of <site> in 3 look-ups".
    m_caption->setText(m_keyword.isEmpty() ? QString()
                                           : QStringLiteral("<b>%1</b> - positions of %2 in %3 look-ups")
                                                 .arg(m_keyword.toHtmlEscaped(), m_site.toHtmlEscaped())
                                                 .arg(lines.size()));
}
