/*
 * Builds the keyword database page by stacking the database list over a chart panel in a vertical
 * splitter. The splitter's sizes are restored from the profile when the page is built and saved
 * back when it is destroyed. Each selection change in the list restarts a short single-shot timer.
 * When the timer fires, the chart is redrawn from the volumes of at most ten selected rows. The
 * save button renders the chart to a PNG file chosen by the user.
 */
#include "gui/kwdb/KwDatabasePane.h"

#include "core/app/FrameUi.h"
#include "core/kwdb/KwDatabase.h"
#include "core/settings/Profile.h"
#include "core/text/TextFiles.h"
#include "gui/kwdb/GoogleKwDbView.h"
#include "gui/kwdb/KwDbChart.h"
#include "gui/widgets/ProfileLayout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("Keyword Database View");
const QString kSplitterKey = QStringLiteral("Chart Splitter");
const QString kPng = QStringLiteral("png");

} // namespace

CKwDatabasePane::CKwDatabasePane(CKwDatabase& db, CKelpieDoc& document, CProfile& profile, IFrameUi& ui,
                                 QWidget* parent)
    : QWidget(parent), m_db(db), m_profile(profile), m_ui(ui),
      m_view(new CGoogleKwDbView(db, document, profile, ui)), m_chart(new CKwDbChart),
      m_saveChart(new QPushButton(QStringLiteral("Save Chart"))),
      m_splitter(new QSplitter(Qt::Vertical, this)), m_chartTimer(new QTimer(this))
{
    // The chart and its button share one panel, so together they form the splitter's second pane.
    auto* chartPanel = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartPanel);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->setSpacing(2);
    chartLayout->addWidget(m_chart, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_saveChart->setObjectName(QStringLiteral("saveChart"));
    m_saveChart->setToolTip(QStringLiteral("Save the chart as a PNG picture"));
    buttons->addWidget(m_saveChart);
    chartLayout->addLayout(buttons);

    m_splitter->setObjectName(QStringLiteral("kwDatabaseSplitter"));
    m_splitter->addWidget(m_view);
    m_splitter->addWidget(chartPanel);
    // A ratio of 3 to 1 gives the list three quarters of any extra height.
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 1);
    // State is restored only after both panes are added, so the saved sizes have widgets to apply
    // to.
    widgets::RestoreState(*m_splitter, m_profile, {kSection, kSplitterKey, QString()});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    // A drag over many rows changes the selection at every step: the chart follows once it rests.
    m_chartTimer->setSingleShot(true);
    m_chartTimer->setInterval(60);
    connect(m_chartTimer, &QTimer::timeout, this, &CKwDatabasePane::UpdateChart);
    // The qOverload is needed because QTimer::start is overloaded. Every selection change restarts
    // the 60 ms wait, so the chart is drawn once, 60 ms after the last change.
    connect(m_view, &CGoogleCSVDbView::RowSelectionChanged, m_chartTimer, qOverload<>(&QTimer::start));
    connect(m_saveChart, &QPushButton::clicked, this, &CKwDatabasePane::SaveChart);
}

CKwDatabasePane::~CKwDatabasePane()
{
    widgets::SaveState(*m_splitter, m_profile, {kSection, kSplitterKey, QString()});
}

void CKwDatabasePane::UpdateChart()
{
    // Stopping the timer cancels a pending redraw when this is called directly.
    m_chartTimer->stop();
    const QList<qint64> rows = m_view->SelectedRowsUpTo(10);
    // When fewer than ten rows came back, they are the whole selection. Otherwise the view's full
    // count is passed instead, so 250 selected rows give ten rows of volumes and a count of 250.
    m_chart->SetVolumes(kwdb::ReadMonthlyVolumes(m_db, rows, 10),
                        rows.size() < 10 ? int(rows.size()) : m_view->SelectedCount());
}

void CKwDatabasePane::SaveChart()
{
    const QString start = text::InitialDialogPath(m_profile, kPng, QString());
    const QString path = m_ui.ChooseSaveFile(
        QStringLiteral("Save Chart"), QStringLiteral("PNG Images (*.png);;All Files (*)"), kPng, start);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    text::RememberFileFolder(m_profile, kPng, path);
    // expandedTo takes the larger value of each side, so a 600×500 chart is rendered at 800×500.
    const QSize size = m_chart->size().expandedTo(QSize(800, 400));
    if (!m_chart->Render(size).save(path, "PNG"))
        m_ui.ShowMessage(QStringLiteral("Unable to write the file\n") + path);
}
