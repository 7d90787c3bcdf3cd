#include "FrameFixture.h"
#include "core/app/CommandId.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/CommandBar.h"
#include "gui/app/PersistentComboBox.h"
#include "gui/app/ProjectDialogs.h"
#include "gui/app/QuickAccessDialog.h"
#include "gui/app/SettingsDialog.h"
#include "gui/app/TaskPanel.h"
#include "gui/keywords/FindAndReplaceDlg.h"
#include "gui/keywords/KwListTabView.h"
#include "gui/keywords/KwListView.h"
#include "gui/keywords/MenuListDlg.h"
#include "gui/keywords/MisspellGenDlg.h"
#include "gui/keywords/MultiCharEntryDlg.h"
#include "gui/keywords/MultiRowEntryDlg.h"
#include "gui/keywords/NumberSelectDlg.h"
#include "gui/keywords/ProgressDlg.h"
#include "gui/keywords/ReadOnlyEditView.h"
#include "gui/keywords/SingleRowEntryDlg.h"

#include <QDir>
#include <QListWidget>
#include <QMenu>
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
    void KeywordManager(FrameFixture& f);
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

        KeywordManager(f);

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

void TourTest::KeywordManager(FrameFixture& f)
{
    const QStringList phrases{QStringLiteral("garden tools"),  QStringLiteral("cheap garden tools"),
                              QStringLiteral("garden shed"),   QStringLiteral("compost bins"),
                              QStringLiteral("[raised beds]"), QStringLiteral("\"hedge trimmer\"")};
    for (int i = 0; i < 5; ++i) {
        QStringList entries;
        for (int n = 0; n <= i * 8; ++n)
            entries.append(phrases.at(n % phrases.size()) +
                           (n < phrases.size() ? QString() : QStringLiteral(" %1").arg(n)));
        f.document.m_keywordLists[i].SetEntries(entries);
    }
    f.document.UpdateAllViews(nullptr);
    f.frame->ShowView(WorkView::KeywordLists);
    f.frame->CommandBar()->Tabs()->setCurrentIndex(2);
    CKwListTabView* tabs = f.frame->KeywordLists();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        tabs->ListView(i)->SelectIndices({0, 2});
        Shot(f.frame.get(), QStringLiteral("view-kw-list-%1").arg(QChar(u'a' + i)));
    }
    tabs->setCurrentIndex(0);
    f.frame->CommandBar()->Tabs()->setCurrentIndex(0);

    CMultiRowEntryDlg add(f.profile(), f.frame.get());
    add.Settings().title = QStringLiteral("Add Keywords");
    add.Settings().prompt = QStringLiteral("Please type in the keywords to add (one entry per line)");
    add.Settings().hidePosition = true;
    add.Settings().text = QStringLiteral("garden tools\ngarden shed");
    Shot(&add, QStringLiteral("dialog-kw-add"));
    CMultiRowEntryDlg append(f.profile(), f.frame.get());
    append.Settings().title = QStringLiteral("Append the following to keywords...");
    append.Settings().prompt = QStringLiteral("Please type in the words to append (one entry per line)");
    append.Settings().positionPreset = CMultiRowEntrySettings::kStartOrEndFree;
    Shot(&append, QStringLiteral("dialog-kw-multi-row"));
    CNumberSelectDlg number(f.profile(), f.frame.get());
    Shot(&number, QStringLiteral("dialog-kw-number"));
    CFindAndReplaceDlg replace(f.profile(), f.frame.get());
    Shot(&replace, QStringLiteral("dialog-kw-find-replace"));
    CMisspellGenDlg misspell(f.profile(), f.frame.get());
    Shot(&misspell, QStringLiteral("dialog-kw-misspell"));
    CMultiCharEntryDlg characters(f.profile(), f.frame.get());
    Shot(&characters, QStringLiteral("dialog-kw-characters"));
    CSingleRowEntryDlg single(f.profile(), QString(), QString(), true, f.frame.get());
    Shot(&single, QStringLiteral("dialog-kw-single-row"));
    CMenuListDlg lists(f.profile(), keywords::KeywordListNames(), QStringLiteral("Export to another list"),
                       QStringLiteral("Please select the list to copy to."), 0, f.frame.get());
    Shot(&lists, QStringLiteral("dialog-kw-menu-list"));
    CProgressDlg progress(f.frame.get());
    progress.setWindowModality(Qt::NonModal);
    progress.SetText(QStringLiteral("Creating Misspelled Words..."));
    progress.SetPercent(37);
    Shot(&progress, QStringLiteral("dialog-kw-progress"));
    CReadOnlyEditView text;
    text.setPlainText(QStringLiteral("garden tools\ncheap garden tools\ngarden shed"));
    text.resize(360, 160);
    Shot(&text, QStringLiteral("pane-read-only-text"));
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
