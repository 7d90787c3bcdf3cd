#include "FrameFixture.h"
#include "core/app/CommandId.h"
#include "gui/app/CommandBar.h"
#include "gui/widgets/CommandIcons.h"

#include <QAction>
#include <QProcess>
#include <QSet>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

// What makes the window fit the desktop it runs on: the freedesktop icons, the platform's keys, a
// version that answers without a display.
class DesktopTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandsUseThemeIcons_data();
    void commandsUseThemeIcons();
    void darkThemeUsesLightIcons();
    void standardKeys_data();
    void standardKeys();
    void noWindowShortcutIsAmbiguous();
    void versionWithoutADisplay();
    void commandBarFitsCommonScreens_data();
    void commandBarFitsCommonScreens();
};

namespace {

// The mean lightness of the drawn pixels of an icon at 22 pixels.
int InkLightness(const QIcon& icon)
{
    const QImage image = icon.pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
    qint64 sum = 0, count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() > 128) {
                sum += colour.lightness();
                ++count;
            }
        }
    }
    return count ? int(sum / count) : -1;
}

} // namespace

void DesktopTest::commandsUseThemeIcons_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("name");
    QTest::newRow("open") << int(kCmdOpen) << "document-open";
    QTest::newRow("save as") << int(kCmdSaveProjectCopyAs) << "document-save-as";
    QTest::newRow("find") << int(kCmdFind) << "edit-find";
    QTest::newRow("stop all") << int(kCmdStopAll) << "process-stop";
    QTest::newRow("help") << int(kCmdToggleHelp) << "help-contents";
    QTest::newRow("refresh") << int(kCmdLookupBaseKeywordAgain) << "view-refresh";
    QTest::newRow("about") << int(kCmdAbout) << "help-about";
}

void DesktopTest::commandsUseThemeIcons()
{
    QFETCH(int, command);
    QFETCH(QString, name);
    FrameFixture f;
    const QIcon icon = f.action(command)->icon();
    QCOMPARE(icon.name(), name);
    // The bundled theme is found and its SVG drawn, whatever the machine's desktop.
    QVERIFY(!icon.pixmap(22, 22).isNull());
    QVERIFY(InkLightness(icon) >= 0);
}

void DesktopTest::darkThemeUsesLightIcons()
{
    FrameFixture f;
    const QIcon icon = f.action(kCmdOpen)->icon();
    QVERIFY2(InkLightness(icon) < 100, "dark ink on the light theme");
    f.action(kCmdThemeBlack)->trigger();
    QVERIFY2(InkLightness(f.action(kCmdOpen)->icon()) > 150, "light ink on the dark theme");
    f.action(kCmdThemeSilver)->trigger();
    QVERIFY(InkLightness(f.action(kCmdOpen)->icon()) < 100);
}

void DesktopTest::standardKeys_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("key");
    QTest::newRow("new") << int(kCmdNew) << int(QKeySequence::New);
    QTest::newRow("open") << int(kCmdOpen) << int(QKeySequence::Open);
    QTest::newRow("save") << int(kCmdSave) << int(QKeySequence::Save);
    QTest::newRow("find") << int(kCmdFind) << int(QKeySequence::Find);
    QTest::newRow("find next") << int(kCmdFindAgain) << int(QKeySequence::FindNext);
    QTest::newRow("help") << int(kCmdToggleHelp) << int(QKeySequence::HelpContents);
    QTest::newRow("quit") << int(kCmdExit) << int(QKeySequence::Quit);
}

void DesktopTest::standardKeys()
{
    QFETCH(int, command);
    QFETCH(int, key);
    FrameFixture f;
    QList<QKeySequence> expected = QKeySequence::keyBindings(QKeySequence::StandardKey(key));
    if (expected.isEmpty() && key == QKeySequence::Quit)
        expected = {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    QVERIFY(!expected.isEmpty());
    QCOMPARE(f.action(command)->shortcuts(), expected);
}

// Two actions of the window on one key: Qt runs neither.
void DesktopTest::noWindowShortcutIsAmbiguous()
{
    FrameFixture f;
    f.frame->show();
    QHash<QKeySequence, QString> owner;
    for (QAction* action : f.frame->findChildren<QAction*>()) {
        if (action->shortcutContext() != Qt::WindowShortcut &&
            action->shortcutContext() != Qt::ApplicationShortcut)
            continue;
        for (const QKeySequence& key : action->shortcuts()) {
            const auto found = owner.constFind(key);
            QVERIFY2(found == owner.constEnd(),
                     qPrintable(key.toString() + u' ' + action->objectName() + u' ' +
                                (found == owner.constEnd() ? QString() : *found)));
            owner.insert(key, action->objectName());
        }
    }
}

void DesktopTest::versionWithoutADisplay()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(FERNBROOK_GUI_PATH), {QStringLiteral("--version")});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(program.readAllStandardOutput().startsWith("fernbrook 3."));
}

void DesktopTest::commandBarFitsCommonScreens_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::newRow("1024x640") << QList<QSize>{{1024, 640}};
    QTest::newRow("1366x768") << QList<QSize>{{1366, 768}};
    QTest::newRow("800x600") << QList<QSize>{{800, 600}};
    QTest::newRow("narrower, then wider") << QList<QSize>{{1366, 768}, {800, 600}, {1024, 640}, {1366, 768}};
}

// Every label of the command bar is whole or gone (its text then in the tooltip), on every tab,
// also after the window was made narrower and wider again.
void DesktopTest::commandBarFitsCommonScreens()
{
    QFETCH(QList<QSize>, sizes);
    FrameFixture f;
    f.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    QTabBar* tabs = f.frame->CommandBar()->Tabs();
    for (const QSize size : sizes) {
        f.frame->resize(size);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            for (QToolButton* button : f.frame->CommandBar()->findChildren<QToolButton*>()) {
                if (!button->isVisible() || button->toolButtonStyle() == Qt::ToolButtonIconOnly)
                    continue;
                QVERIFY2(button->width() >= button->sizeHint().width(),
                         qPrintable(QStringLiteral("%1 on tab %2 at %3: %4 < %5")
                                        .arg(button->text())
                                        .arg(tab)
                                        .arg(size.width())
                                        .arg(button->width())
                                        .arg(button->sizeHint().width())));
            }
        }
        if (size.width() >= 1024)
            QCOMPARE(f.frame->size(), size);
    }
    // Where the window is wide enough, the texts are all shown.
    if (sizes.last().width() >= 1366) {
        for (CCommandGroup* group : f.frame->CommandBar()->findChildren<CCommandGroup*>()) {
            for (QToolButton* button : group->findChildren<QToolButton*>()) {
                // A button without an icon shows its text in any style.
                QVERIFY2(button->icon().isNull() || button->toolButtonStyle() != Qt::ToolButtonIconOnly,
                         qPrintable(button->text()));
            }
        }
    }
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
