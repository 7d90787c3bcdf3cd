#include "FrameFixture.h"
#include "HistoryRig.h"
#include "core/app/CommandId.h"
#include "core/app/ProjectHistory.h"
#include "core/history/RunLedger.h"
#include "core/lists/ListModel.h"
#include "core/text/StoredClock.h"
#include "gui/app/BaseKeywordModel.h"
#include "gui/app/TaskPanel.h"
#include "gui/views/HistoryChart.h"
#include "gui/views/OverTimeView.h"
#include "gui/views/PositionHistoryView.h"
#include "gui/views/RunLogView.h"
#include "gui/views/SERankCmpView.h"
#include "gui/views/SERankListCtrl.h"
#include "gui/views/TextRowsModel.h"
#include "gui/views/VisibilityView.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QtTest>

#define S(text) QStringLiteral(text)

using namespace historyrig;

namespace {

// A run of the program over the rig's data folder: the document, the window and the project's
// history, as main() connects them.
struct ProgramRun
{
    ProgramRun(CProfile& profile, const QString& dataDirectory)
        : document(profile, reports, CKelpieDoc::Lifecycle::Automatic, dataDirectory), queue(profile),
          sitePop(profile, queue, &document), database(profile), history(document, &text::StoredNow)
    {
        database.SetDataDirectory(dataDirectory);
        frame =
            std::make_unique<CMainFrame>(profile, document, queue, sitePop, database, ui, StartupOptions());
        frame->SetProjectHistory(&history);
        frame->resize(1280, 800);
        frame->show();
    }
    ~ProgramRun() { frame->close(); }
    QAction* action(int command) const
    {
        return frame->findChild<QAction*>(QStringLiteral("command%1").arg(command));
    }
    // The user opens the project in the Open dialog and picks a keyword in the task panel.
    void OpenAndChoose(const QString& project, const QString& keyword)
    {
        ui.projectsToOpen.enqueue({project, QString()});
        action(kCmdOpenProject)->trigger();
        CBaseKeywordModel* keywords = frame->TaskPanel()->BaseKeywordModel();
        frame->TaskPanel()->SelectRow(keywords->FindKeyword(keyword));
    }

    CArchiveReportList reports;
    CKelpieDoc document;
    IdleLookupQueue queue;
    CSitePopLookups sitePop;
    CKwDatabase database;
    CProjectHistory history;
    ScriptedFrameUi ui;
    std::unique_ptr<CMainFrame> frame;
};

// A column of a list as shown, by its name.
QStringList ColumnTexts(const CXTListBase& list, const QString& column)
{
    QStringList texts;
    const int index = list.ListModel()->FindColumn(column);
    for (int row = 0; row < list.ListModel()->rowCount(); ++row)
        texts.append(list.ListModel()->DisplayText(row, index));
    return texts;
}

QList<QStringList> RowsOf(const CTextRowsModel& model)
{
    return model.Rows();
}

} // namespace

// The research over time in the window: a project looked up on four days through the command line
// (Bing blocked "green shoes" on the third) is opened through the Open command; the trend column,
// the change marks, the position history, the visibility and the run log show what it kept.
class HistoryViewsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void trendColumnShowsEachSitesLatestLookups();
    void positionHistoryShowsTheBlockAsAGap();
    void visibilityCountsKeywordsWithoutVolume();
    void runLogListsEachRun();

private:
    HistoryRig m_rig;
    TempProfile m_temp;
};

// The four days of look-ups, and a keyword database of the data folder that knows the volumes of
// four of the five keywords ("white boots" has none).
void HistoryViewsTest::initTestCase()
{
    QVERIFY(m_rig.Build());
    const QString csv = m_rig.DataPath(S("volumes.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Keyword,Avg. monthly searches,Competition\nred shoes,1000,0.5\nblue shoes,3000,0.5\n"
               "green shoes,500,0.5\nblack boots,200,0.5\n");
    file.close();
    const QString db = m_rig.DataPath(CKwDatabase::DefaultFileName());
    QCOMPARE(m_rig.Run({S("db"), S("create"), db}).exitCode, 0);
    QCOMPARE(m_rig.Run({S("db"), S("import"), S("--db"), db, csv}).exitCode, 0);
}

void HistoryViewsTest::trendColumnShowsEachSitesLatestLookups()
{
    ProgramRun run(m_temp.profile(), m_rig.DataDirectory());
    run.OpenAndChoose(S("Shoes"), S("green shoes"));
    QCOMPARE(run.document.m_searchResults.GetPivot(), S("green shoes"));
    CSERankCmpView* view = run.frame->RankComparisonView();
    for (int engine = 0; engine < 3; ++engine)
        QAbstractItemModelTester tester(view->List(engine)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Google: the sites climbed one place a day; deals.test came back after a day without it.
    const CSERankListCtrl& google = *view->List(0);
    QCOMPARE(
        ColumnTexts(google, S("Host Name")),
        (QStringList{S("shop.test"), S("kids.test"), S("boots.test"), S("market.test"), S("deals.test")}));
    QCOMPARE(ColumnTexts(google, S("Trend")),
             (QStringList{S("4 3 2 1"), S("5 4 3 2"), S("x 5 4 3"), S("1 x 5 4"), S("2 1 x 5")}));
    QCOMPARE(ColumnTexts(google, S("#")),
             (QStringList{S("1. \u25B21"), S("2. \u25B21"), S("3. \u25B21"), S("4. \u25B21"), S("5. new")}));

    // Bing: the blocked third day is a gap, and the change compares the last two answers.
    const CSERankListCtrl& bing = *view->List(2);
    QCOMPARE(ColumnTexts(bing, S("Host Name")),
             (QStringList{S("boots.test"), S("market.test"), S("deals.test"), S("www.shoes.test"),
                          S("shop.test")}));
    QCOMPARE(ColumnTexts(bing, S("Trend")),
             (QStringList{S("4 1 - 1"), S("5 2 - 2"), S("x 3 - 3"), S("1 4 - 4"), S("2 5 - 5")}));
    QCOMPARE(ColumnTexts(bing, S("#")).first(), S("1. ="));
    QVERIFY(bing.TrendOf(0));
    QCOMPARE(bing.TrendOf(0)->points, (QList<int>{4, 1, SiteTrend::kNoAnswer, 1}));

    // Another keyword's rows show that keyword's trends.
    run.frame->TaskPanel()->SelectRow(
        run.frame->TaskPanel()->BaseKeywordModel()->FindKeyword(S("red shoes")));
    QCOMPARE(run.document.m_searchResults.GetPivot(), S("red shoes"));
    QCOMPARE(ColumnTexts(*view->List(2), S("Trend")).size(), 5);
    QVERIFY(!ColumnTexts(*view->List(2), S("Trend")).contains(S("4 1 - 1")));
    QVERIFY(!ColumnTexts(*view->List(2), S("Trend")).join(u' ').contains(u'-'));
}

void HistoryViewsTest::positionHistoryShowsTheBlockAsAGap()
{
    ProgramRun run(m_temp.profile(), m_rig.DataDirectory());
    run.OpenAndChoose(S("Shoes"), S("green shoes"));
    QVERIFY(run.action(kCmdPositionHistory)->isEnabled());
    run.action(kCmdPositionHistory)->trigger();
    QCOMPARE(run.frame->CurrentView(), WorkView::OverTime);
    CPositionHistoryView* view = run.frame->OverTimeView()->PositionHistory();
    QVERIFY(view->isVisible());
    QAbstractItemModelTester tester(view->Rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Without a choice the top result's site is shown.
    QCOMPARE(view->Site(), S("shop.test"));

    view->SiteBox()->setEditText(S("shoes.test"));
    QTest::keyClick(view->SiteBox(), Qt::Key_Return);
    QCOMPARE(view->Site(), S("shoes.test"));
    const QList<QStringList> rows = RowsOf(*view->Rows());
    QCOMPARE(rows.size(), 12);
    const QStringList bingRows{rows.at(2).mid(1).join(u'|'), rows.at(5).mid(1).join(u'|'),
                               rows.at(8).mid(1).join(u'|'), rows.at(11).mid(1).join(u'|')};
    QCOMPARE(bingRows, (QStringList{S("Bing|1|new|1|ok"), S("Bing|4|down 3|1|ok"), S("Bing|||1|blocked"),
                                    S("Bing|4|same|1|ok")}));
    QCOMPARE(rows.at(8).first(), S("2026-01-07 10:00"));

    // The chart: one line per engine; the blocked day breaks Bing's line without a "not ranked".
    const QList<ChartLine>& lines = view->Chart()->Lines();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(2).name, S("Bing"));
    QCOMPARE(lines.at(2).points.size(), 4);
    QVERIFY(!lines.at(2).points.at(2).value.has_value());
    QVERIFY(!lines.at(2).points.at(2).absent);
    QCOMPARE(*lines.at(2).points.at(3).value, 4.0);
    // Zoomed to the data, position 1 at the top.
    const auto [top, bottom] = view->Chart()->AxisRange();
    QVERIFY(top < bottom);
    QCOMPARE(top, 1.0);
    QVERIFY(bottom <= 7.0);
}

void HistoryViewsTest::visibilityCountsKeywordsWithoutVolume()
{
    ProgramRun run(m_temp.profile(), m_rig.DataDirectory());
    run.OpenAndChoose(S("Shoes"), S("green shoes"));
    run.action(kCmdVisibilityChart)->trigger();
    CVisibilityView* view = run.frame->OverTimeView()->Visibility();
    QVERIFY(view->isVisible());
    QAbstractItemModelTester tester(view->Rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    view->SetSite(S("shoes.test"));
    // The history is read on a thread of its own while the window answers.
    QTRY_VERIFY_WITH_TIMEOUT(!view->IsReading(), 30000);
    QVERIFY(run.database.IsConnected());
    // The figures of "research visibility" over the same history and database, row for row.
    const CliResult cli =
        m_rig.Run({S("research"), S("visibility"), S("--project"), S("Shoes"), S("--site"), S("shoes.test"),
                   S("--db"), m_rig.DataPath(CKwDatabase::DefaultFileName())});
    QCOMPARE(cli.exitCode, 0);
    QStringList lines = cli.out.split(u'\n', Qt::SkipEmptyParts);
    lines.removeFirst();
    const QList<QStringList> rows = RowsOf(*view->Rows());
    QCOMPARE(rows.size(), 12);
    QCOMPARE(lines.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList cells = lines.at(i).split(u'\t');
        const QString visibility = QString::number(cells.at(3).toDouble() * 100, 'f', 1) + u'%';
        QCOMPARE(rows.at(i),
                 (QStringList{cells.at(0), cells.at(1), visibility, cells.at(4), cells.at(5), cells.at(6)}));
    }
    // The blocked "green shoes" is unanswered that day in Bing; "white boots" has no volume.
    QCOMPARE(rows.at(8).mid(0, 2), (QStringList{S("2026-01-07"), S("Bing")}));
    QCOMPARE(rows.at(8).mid(3), (QStringList{S("3"), S("1"), S("1")}));
    QCOMPARE(view->NoVolumeLabel()->text(),
             S("1 keyword(s) without a volume in the keyword database, not counted: white boots"));
    // Every engine has a line, each point a share between 0 and 1.
    const QList<ChartLine>& chart = view->Chart()->Lines();
    QCOMPARE(chart.size(), 3);
    for (const ChartLine& line : chart) {
        QCOMPARE(line.points.size(), 4);
        for (const ChartPoint& point : line.points)
            QVERIFY(point.value && *point.value >= 0 && *point.value <= 1);
    }
}

void HistoryViewsTest::runLogListsEachRun()
{
    ProgramRun run(m_temp.profile(), m_rig.DataDirectory());
    run.OpenAndChoose(S("Shoes"), S("green shoes"));
    // An unattended run recorded in the project's history.
    CRunLedger ledger(*run.history.Store());
    RunLogRow row;
    row.id = ledger.Begin(QDateTime(QDate(2026, 1, 9), QTime(6, 0), Qt::UTC), S("systemd"), S("all"));
    QVERIFY(row.id > 0);
    row.endedAt = QDateTime(QDate(2026, 1, 9), QTime(6, 2), Qt::UTC);
    row.state = history::kRunDone;
    row.lookedUp = 15;
    row.ok = 13;
    row.blocked = 1;
    row.failed = 1;
    row.skipped = 0;
    row.queued = 2;
    row.exitCode = 3;
    QVERIFY(ledger.Finish(row));
    QVERIFY(run.action(kCmdRunLog)->isEnabled());
    run.action(kCmdRunLog)->trigger();
    CRunLogView* view = run.frame->OverTimeView()->RunLog();
    QVERIFY(view->isVisible());
    QAbstractItemModelTester tester(view->Rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(RowsOf(*view->Rows()),
             (QList<QStringList>{{QString::number(row.id), S("2026-01-09 06:00:00"), S("2026-01-09 06:02:00"),
                                  S("systemd"), S("15"), S("13"), S("1"), S("1"), S("0"), S("2")}}));
}

QTEST_MAIN(HistoryViewsTest)
#include "tst_historyviews.moc"
