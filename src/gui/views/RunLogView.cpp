/*
 * Fills a read-only table with one row per unattended run of the project history, newest first,
 * under a note that gives either the number of runs or how the first one gets added. SetHistory
 * only stores the pointer and does not fill the table. Reload rebuilds the table, and showEvent
 * calls it each time the view becomes visible, so runs logged while the view was hidden appear
 * when it is shown again.
 */
#include "gui/views/RunLogView.h"

#include "core/app/UnattendedRun.h"
#include "gui/views/TextRowsModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString TimeText(const QDateTime& time)
{
    // An invalid time gives an empty cell, not a placeholder. Valid times are converted to UTC, as
    // the column headers say.
    return time.isValid() ? time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

} // namespace

CRunLogView::CRunLogView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("runLogView"));
    auto* layout = new QVBoxLayout(this);
    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("runLogNote"));
    m_empty->setWordWrap(true);
    layout->addWidget(m_empty);
    m_rows = new CTextRowsModel({QStringLiteral("Run"), QStringLiteral("Started (UTC)"),
                                 QStringLiteral("Ended (UTC)"), QStringLiteral("Started By"),
                                 QStringLiteral("Looked Up"), QStringLiteral("Ok"), QStringLiteral("Blocked"),
                                 QStringLiteral("Failed"), QStringLiteral("Skipped"),
                                 QStringLiteral("Still Queued")},
                                this);
    // Columns 0 and 4 to 9 (the run id and the six counters) are the number columns. Columns 1 to
    // 3 (the two times and who started the run) stay text.
    m_rows->SetNumberColumns({0, 4, 5, 6, 7, 8, 9});
    auto* table = new QTableView(this);
    table->setObjectName(QStringLiteral("runLogRows"));
    table->setModel(m_rows);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table: its rows are read, not edited.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(table, 1);
}

void CRunLogView::SetHistory(CProjectHistory* history)
{
    m_history = history;
}

void CRunLogView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Reload();
}

void CRunLogView::Reload()
{
    // Without a history the log is empty, so the table is cleared and the note explains how runs
    // get added.
    const QList<RunLogRow> log = m_history ? app::RunLog(*m_history) : QList<RunLogRow>();
    QList<QStringList> rows;
    rows.reserve(log.size());
    // The latest run first.
    for (auto run = log.crbegin(); run != log.crend(); ++run) {
        // For a killed run the Ended column shows "killed" in place of its end time.
        const QString ended =
            run->state == history::kRunKilled ? QStringLiteral("killed") : TimeText(run->endedAt);
        rows.append({QString::number(run->id), TimeText(run->startedAt), ended, run->startedBy,
                     QString::number(run->lookedUp), QString::number(run->ok), QString::number(run->blocked),
                     QString::number(run->failed), QString::number(run->skipped),
                     QString::number(run->queued)});
    }
    m_rows->SetRows(std::move(rows));
    // The count is the number of log entries; for example, three runs give "3 unattended run(s),
    // the latest first."
    m_empty->setText(log.isEmpty()
                         ? QStringLiteral("No unattended runs yet: \"fernbrook-cli run\" adds one row "
                                          "per run (see \"schedule print\" for a timer).")
                         : QStringLiteral("%1 unattended run(s), the latest first.").arg(log.size()));
}
