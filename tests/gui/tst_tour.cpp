#include "Fixtures.h"
#include "FrameFixture.h"
#include "core/app/CommandId.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/CommandBar.h"
#include "gui/app/PersistentComboBox.h"
#include "gui/app/ProjectDialogs.h"
#include "gui/app/QuickAccessDialog.h"
#include "gui/app/SettingsDialog.h"
#include "gui/app/TaskPanel.h"
#include "gui/keywords/MenuListDlg.h"
#include "gui/kwdb/GoogleKwDbView.h"
#include "gui/kwdb/KwDatabasePane.h"
#include "gui/kwdb/KwDbChart.h"

#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

// Opens every view and dialog of the main window in the light and the dark theme. With
// FERNBROOK_SCREENSHOTS naming a folder, each one is saved there as a PNG named after it.
class TourTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tour();
    void settingsWrittenAtOnce();
    void projectDialogs();

private:
    void Shot(QWidget* widget, const QString& name);
    QString m_theme;
};

void TourTest::Shot(QWidget* widget, const QString& name)
{
    widget->show();
    QCoreApplication::processEvents();
    QVERIFY2(widget->isVisible(), qPrintable(name));
    const QString folder = qEnvironmentVariable("FERNBROOK_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(widget->grab().save(
        QDir(folder).filePath(name + QStringLiteral("-") + m_theme + QStringLiteral(".png"))));
}

void TourTest::tour()
{
    FrameFixture f;
    f.frame->resize(1180, 760);
    f.frame->show();
    for (const char* keyword : {"garden tools", "garden shed", "compost bins"}) {
        f.frame->TaskPanel()->KeywordBox()->setEditText(QString::fromLatin1(keyword));
        f.frame->Analyze();
    }
    // The keyword database filled from today's planner exports, three keywords charted.
    QStringList exports;
    const QDir planner(FixturePath(QStringLiteral("realdata/planner")));
    for (const QString& name : planner.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
        exports.append(planner.filePath(name));
    f.frame->RunCommand(kCmdKeywordDatabase);
    CGoogleKwDbView* list = f.frame->DatabasePane()->View();
    QSignalSpy imported(list, &CGoogleCSVDbView::ImportFinished);
    f.ui.fileLists.enqueue(exports);
    f.action(kCmdDbImportCsv)->trigger();
    QVERIFY(imported.wait(120000));
    f.frame->FilterBox()->setEditText(QStringLiteral("aceite"));
    f.frame->SortList()->setCurrentText(QStringLiteral("Avg Search Volume"));
    f.action(kCmdDbSortDescending)->trigger();
    f.action(kCmdDbRefresh)->trigger();
    QVERIFY(list->Model()->rowCount() > 3);
    list->selectRow(0);
    for (int row : {1, 2, 3})
        list->selectionModel()->select(list->Model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.frame->DatabasePane()->UpdateChart();
    const QList<std::pair<int, QString>> themes{{kCmdThemeSilver, QStringLiteral("light")},
                                                {kCmdThemeBlack, QStringLiteral("dark")}};
    for (const auto& [theme, name] : themes) {
        m_theme = name;
        f.action(theme)->trigger();
        const QList<std::pair<WorkView, QString>> views{
            {WorkView::Research, QStringLiteral("view-research")},
            {WorkView::KeywordLists, QStringLiteral("view-kw-manager")},
            {WorkView::KeywordDatabase, QStringLiteral("view-kw-database")},
            {WorkView::KeywordPlanner, QStringLiteral("view-kw-planner")},
            {WorkView::SitePop, QStringLiteral("view-site-pop")}};
        for (const auto& [view, shot] : views) {
            f.frame->ShowView(view);
            Shot(f.frame.get(), shot);
        }
        f.frame->ShowView(WorkView::KeywordLists);
        f.action(kCmdViewHelp)->trigger();
        Shot(f.frame.get(), QStringLiteral("help-pane"));
        f.action(kCmdHideHelp)->trigger();
        for (int tab = 1; tab < f.frame->CommandBar()->Tabs()->count(); ++tab) {
            f.frame->CommandBar()->Tabs()->setCurrentIndex(tab);
            Shot(f.frame.get(), QStringLiteral("command-tab-%1").arg(tab));
        }
        f.frame->CommandBar()->Tabs()->setCurrentIndex(0);

        f.frame->RegionMenu()->popup(f.frame->mapToGlobal(QPoint(60, 120)));
        Shot(f.frame->RegionMenu(), QStringLiteral("region-gallery"));
        f.frame->RegionMenu()->hide();

        f.frame->ShowView(WorkView::KeywordDatabase);
        f.frame->CommandBar()->Tabs()->setCurrentIndex(1);
        Shot(f.frame.get(), QStringLiteral("view-kw-database-query"));
        Shot(f.frame->DatabasePane()->Chart(), QStringLiteral("kw-database-chart"));
        f.frame->CommandBar()->Tabs()->setCurrentIndex(0);

        CMenuListDlg choice(&f.profile(), f.frame.get());
        choice.m_title = QStringLiteral("Export to another list");
        choice.m_prompt = QStringLiteral("Please select the list to copy to.");
        for (const char letter : {'A', 'B', 'C', 'D', 'E'})
            choice.m_entries.append(QStringLiteral("My Keyword List-") + QChar::fromLatin1(letter));
        Shot(&choice, QStringLiteral("dialog-list-choice"));

        CAboutDialog about(f.frame.get());
        Shot(&about, QStringLiteral("dialog-about"));
        CSettingsDlg settings(f.profile(), f.frame.get());
        Shot(&settings, QStringLiteral("dialog-settings"));
        CQuickAccessDialog quick(f.frame->CommandBar()->QuickAccessCandidates(),
                                 f.frame->CommandBar()->QuickAccessCommands(), f.frame.get());
        Shot(&quick, QStringLiteral("dialog-quick-access"));
        const QStringList projects{QStringLiteral("Garden"), QStringLiteral("Allotment")};
        CProjectOpenDlg open(f.profile(), f.ui, projects, f.frame.get());
        Shot(&open, QStringLiteral("dialog-project-open"));
        CProjectSaveAsDlg saveAs(f.profile(), f.ui, projects, f.frame.get());
        Shot(&saveAs, QStringLiteral("dialog-project-save-as"));
    }
    f.action(kCmdStopAll)->trigger();
    f.action(kCmdThemeSilver)->trigger();
}

void TourTest::settingsWrittenAtOnce()
{
    TempProfile temp;
    CSettingsDlg dialog(temp.profile());
    QTreeWidgetItem* browser = dialog.ItemOf(QStringLiteral("Open Google KWT in Browser"));
    QVERIFY(browser);
    QCOMPARE(browser->checkState(1), Qt::Checked);
    QSpinBox* refresh = dialog.findChild<QSpinBox*>(QStringLiteral("Web Visibility Refresh (Minutes)"));
    QVERIFY(refresh);
    QCOMPARE(refresh->value(), 1440);
    browser->setCheckState(1, Qt::Unchecked);
    refresh->setValue(60);
    QCOMPARE(temp.profile().GetProfileInt(QStringLiteral("Settings"),
                                          QStringLiteral("Open Google KWT in Browser"), 1),
             0);
    QCOMPARE(temp.profile().Get(ProfileKeys::WebVisibilityRefreshMinutes), 60);
    dialog.reject(); // cancelling keeps what was written
    QCOMPARE(temp.profile().Get(ProfileKeys::OpenGoogleKwtInBrowser), 0);
}

void TourTest::projectDialogs()
{
    TempProfile temp;
    ScriptedFrameUi ui;
    const QStringList projects{QStringLiteral("Shed"), QStringLiteral("Garden")};
    CProjectSaveAsDlg saveAs(temp.profile(), ui, projects);
    QCOMPARE(saveAs.List()->count(), 2);
    QCOMPARE(saveAs.List()->item(0)->text(), QStringLiteral("Garden")); // sorted
    saveAs.NameBox()->setEditText(QStringLiteral(" .; "));
    saveAs.accept();
    QCOMPARE(ui.messages, QStringList{QStringLiteral("Invalid or empty project name")});
    QCOMPARE(saveAs.result(), int(QDialog::Rejected));
    saveAs.NameBox()->setEditText(QStringLiteral("garden"));
    ui.answers.enqueue(IFrameUi::Answer::No);
    saveAs.accept();
    QCOMPARE(ui.questions, QStringList{QStringLiteral("Overwrite \"garden\"?")});
    QCOMPARE(saveAs.NameBox()->currentText(), QStringLiteral("garden")); // stays with the name
    saveAs.NameBox()->setEditText(QStringLiteral("my.site: test"));
    saveAs.accept();
    QCOMPARE(saveAs.result(), int(QDialog::Accepted));
    QCOMPARE(saveAs.Name(), QStringLiteral("my site test"));

    CProjectSaveAsDlg empty(temp.profile(), ui, {});
    QVERIFY(!empty.List()->isEnabled());

    CProjectOpenDlg open(temp.profile(), ui, projects);
    QVERIFY(open.SelectedName().isEmpty());
    open.List()->setCurrentRow(1);
    QCOMPARE(open.SelectedName(), QStringLiteral("Shed"));
}

QTEST_MAIN(TourTest)
#include "tst_tour.moc"
