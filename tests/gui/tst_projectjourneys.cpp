#include "CliRunner.h"
#include "RedShoes.h"
#include "ScriptedFrameUi.h"
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/app/ApplicationContext.h"
#include "core/app/CommandId.h"
#include "core/app/Startup.h"
#include "core/tables/ArchiveReporter.h"
#include "gui/app/BaseKeywordModel.h"
#include "gui/app/MainFrame.h"
#include "gui/app/TaskPanel.h"
#include "gui/keywords/KwListTabView.h"
#include "gui/keywords/KwListView.h"
#include "gui/views/SERankCmpView.h"
#include "gui/views/SERankListCtrl.h"
#include "gui/widgets/PersistentComboBox.h"

#include <QAction>
#include <QListView>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QtTest>

// A user's jobs from start to end: projects made on the command line or in the window, opened
// through the window's commands, and what the views then show.

#define S(text) QStringLiteral(text)

using namespace redshoes;

namespace {

// One run of the program: its context (the document loads the default project first and saves the
// open project when the run ends, as the program's does) and its main window, shown.
class ProgramRun : public IArchiveReporter
{
public:
    ProgramRun(CProfile& profile, const QString& dataDirectory)
        : m_context(profile, *this, Options(dataDirectory)), m_frame(m_context, ui)
    {
        m_frame.show();
    }
    ~ProgramRun() override { m_frame.close(); }

    void Report(const QString& text) override { reports.append(text); }
    CApplicationContext& context() { return m_context; }
    CMainFrame& frame() { return m_frame; }
    void Run(int command) { m_frame.Action(command)->trigger(); }

    ScriptedFrameUi ui;
    QStringList reports;

private:
    static ApplicationOptions Options(const QString& dataDirectory)
    {
        ApplicationOptions options;
        options.dataDirectory = dataDirectory + u'/';
        options.timing.tickMs = 5;
        return options;
    }

    CApplicationContext m_context;
    CMainFrame m_frame;
};

// The texts of one column of a view, top to bottom.
QStringList Column(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

// The keywords the five list views show.
QList<QStringList> ShownLists(const CMainFrame& frame)
{
    QList<QStringList> lists;
    for (int list = 0; list < 5; ++list)
        lists.append(Column(frame.KeywordLists()->ListView(list)->model(), 1));
    return lists;
}

// The hosts each engine's comparison list shows.
QList<QStringList> ShownHosts(const CMainFrame& frame)
{
    QList<QStringList> hosts;
    for (int engine = 0; engine < 3; ++engine)
        hosts.append(Column(frame.RankComparisonView()->List(engine)->model(), 1));
    return hosts;
}

const QList<QStringList> kRedShoesHosts{{S("www.shoes.test"), S("www.shoes.test"), S("www.boots.test")},
                                        {S("www.kids.test")},
                                        {S("www.boots.test"), S("www.shoes.test")}};

} // namespace

class ProjectJourneysTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void projectMadeOnTheCommandLineOpens();
    void analysedKeywordComesBackAfterARestart();
};

// The command line makes a project with five lists and a researched keyword; the window opens it
// through "Open Project" and shows all of it, and its commands work on what is shown.
void ProjectJourneysTest::projectMadeOnTheCommandLineOpens()
{
    CFixtureHttpServer server;
    ServeRedShoes(server);
    TempProfile temp;
    TempDataDir data;
    const QStringList dataDir{S("--data-dir"), data.path() + u'/'};
    QProcessEnvironment routes;
    routes.insert(S("FERNBROOK_CONNECT_TO"), ConnectToList(server, kSearchHosts));
    QCOMPARE(RunCli(QStringList{S("project"), S("new"), S("Red Shoes")} + dataDir, temp.path()).exitCode, 0);
    const CliResult research =
        RunCli(QStringList{S("research"), S("add"), S("--project"), S("Red Shoes"), S("red shoes")} + dataDir,
               temp.path(), QByteArray(), routes);
    QVERIFY2(research.exitCode == 0, qPrintable(research.err));
    const QList<QStringList> lists{{S("red shoes"), S("blue shoes"), S("shoe shop")},
                                   {S("boots")},
                                   {S("sandals"), S("heels")},
                                   {S("trainers"), S("slippers"), S("clogs"), S("loafers")},
                                   {S("wellies")}};
    const QString letters = S("ABCDE");
    for (int list = 0; list < 5; ++list) {
        const CliResult added =
            RunCli(QStringList{S("list"), S("add"), S("Red Shoes"), letters.at(list)} + dataDir, temp.path(),
                   (lists.at(list).join(u'\n') + u'\n').toUtf8());
        QVERIFY2(added.exitCode == 0, qPrintable(added.err));
    }

    ProgramRun run(temp.reopen(), data.path());
    CMainFrame& frame = run.frame();
    run.ui.projectsToOpen.enqueue({S("Red Shoes"), QString()});
    run.Run(kCmdOpenProject);
    QCOMPARE(run.ui.listedProjects, QStringList{S("Red Shoes")});
    QCOMPARE(run.context().Document().GetProjectName(), S("Red Shoes"));

    QCOMPARE(ShownLists(frame), lists);
    QCOMPARE(ShownHosts(frame), kRedShoesHosts);
    QCOMPARE(Column(frame.TaskPanel()->BaseKeywordModel(), 0), QStringList{S("red shoes")});
    QCOMPARE(frame.TaskPanel()->SelectedRow(), 0);

    // Selecting the keyword again shows the same results in all three lists.
    frame.TaskPanel()->BaseKeywordList()->clearSelection();
    frame.TaskPanel()->SelectRow(0);
    QCOMPARE(ShownHosts(frame), kRedShoesHosts);

    // The keyword manager's commands work on the entries shown: "Select All" picks all four.
    frame.ShowTaskEntry(app::kTaskKwManager);
    frame.KeywordLists()->setCurrentIndex(3);
    run.Run(kCmdKwSelectAll);
    QCOMPARE(frame.KeywordLists()->CurrentListView()->SelectedCount(), 4);
    QVERIFY(run.reports.isEmpty());
}

// A keyword analysed in a new project, then copied to a list: after the program ends and starts
// again (which reopens the project), the lists, the results and the base keyword box are as left.
void ProjectJourneysTest::analysedKeywordComesBackAfterARestart()
{
    CFixtureHttpServer server;
    ServeRedShoes(server);
    TempProfile temp;
    TempDataDir data;
    RouteHosts(temp.profile(), server, kSearchHosts);
    {
        ProgramRun run(temp.profile(), data.path());
        CMainFrame& frame = run.frame();
        run.ui.saveNames.enqueue(S("Red Shoes"));
        run.Run(kCmdNewProject);
        QCOMPARE(run.context().Document().GetProjectName(), S("Red Shoes"));
        frame.TaskPanel()->KeywordBox()->setEditText(S("red shoes"));
        QTest::mouseClick(frame.TaskPanel()->AnalyzeButton(), Qt::LeftButton);
        QCOMPARE(RunLookups(run.context().Session()), QString());
        QCOMPARE(ShownHosts(frame), kRedShoesHosts);
        run.ui.listChoices.enqueue(1);
        run.Run(kCmdCopyAllKeywords);
        QCOMPARE(ShownLists(frame).at(1), QStringList{S("red shoes")});
    }

    CProfile& profile = temp.reopen();
    ProgramRun run(profile, data.path());
    CMainFrame& frame = run.frame();
    // The start-up reopens the project used last, as the program does.
    const QString last = app::ProjectToReopen(profile, StartupOptions());
    QVERIFY(last.endsWith(S("/Red Shoes/Red Shoes.dvq3")));
    QVERIFY(run.context().Document().OpenDocument(last));

    QCOMPARE(ShownLists(frame), (QList<QStringList>{{}, {S("red shoes")}, {}, {}, {}}));
    QCOMPARE(ShownHosts(frame), kRedShoesHosts);
    QCOMPARE(frame.TaskPanel()->KeywordBox()->currentText(), S("red shoes"));
    QCOMPARE(frame.TaskPanel()->SelectedRow(), 0);
    QCOMPARE(frame.windowTitle(), S("Red Shoes - Keyword Database - Fernbrook"));
    QVERIFY(run.reports.isEmpty());
}

QTEST_MAIN(ProjectJourneysTest)
#include "tst_projectjourneys.moc"
