#include "FrameFixture.h"
#include "core/app/CommandId.h"
#include "gui/app/CommandBar.h"
#include "gui/lists/XTListBase.h"
#include "gui/widgets/CommandIcons.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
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
    void everyMenuOpensFromTheKeyboard();
    void listMenusOpenFromTheKeyboard_data();
    void listMenusOpenFromTheKeyboard();
    void emptyViewsSayWhatToDo();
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

QString WidgetNameOf(QWidget* widget)
{
    return widget ? QString::fromLatin1(widget->metaObject()->className()) + u'#' + widget->objectName()
                  : QStringLiteral("none");
}

// Makes the window the active one again, as it is after a popup menu closed on a desktop.
bool Activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000);
}

// Presses a key on a widget of the active window and returns the popup menu it opened (closed
// again), or null.
QMenu* MenuFromKey(QWidget* window, QWidget* target, int key,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMenu* opened = nullptr; // deleted on close by some lists: compared, never used
    // A button's menu runs its own event loop: look at it from inside, then close it.
    QTimer::singleShot(0, window, [&opened] {
        opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (opened)
            opened->close();
    });
    if (key == Qt::Key_Menu) {
        // The desktop turns the Menu key into a keyboard context menu event.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        QApplication::sendEvent(target, &event);
    } else {
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    QCoreApplication::processEvents();
    if (!opened) {
        opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (opened)
            opened->close();
    }
    QCoreApplication::processEvents();
    Activate(window);
    return opened;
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

// A keyboard user reaches every menu of the command bar: Alt+F for the system menu; F10 to the
// tabs, arrows to the tab, Tab to the button, Down to its menu.
void DesktopTest::everyMenuOpensFromTheKeyboard()
{
    FrameFixture f;
    f.frame->show();
    QVERIFY(Activate(f.frame.get()));
    CCommandBar* bar = f.frame->CommandBar();
    QVERIFY(MenuFromKey(f.frame.get(), f.frame.get(), Qt::Key_F, Qt::AltModifier) ==
            bar->SystemButton()->menu());

    QTabBar* tabs = bar->Tabs();
    int menus = 0;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        QVERIFY(Activate(f.frame.get()));
        QTest::keyClick(f.frame.get(), Qt::Key_F10);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tabs));
        while (tabs->currentIndex() != tab)
            QTest::keyClick(tabs, tabs->currentIndex() < tab ? Qt::Key_Right : Qt::Key_Left);
        QCoreApplication::processEvents();
        QList<QToolButton*> withMenus;
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            // The quick access bar repeats commands of the tabs, as toolbars do, out of the Tab order.
            if (button->menu() && button->isVisible() && button->isEnabled() &&
                button != bar->SystemButton() && !qobject_cast<QToolBar*>(button->parentWidget()))
                withMenus.append(button);
        for (QToolButton* button : withMenus) {
            QVERIFY(Activate(f.frame.get()));
            QTest::keyClick(f.frame.get(), Qt::Key_F10);
            QStringList walk;
            for (int step = 0; step < 80 && QApplication::focusWidget() != button; ++step) {
                walk.append(WidgetNameOf(QApplication::focusWidget()));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QVERIFY2(QApplication::focusWidget() == button,
                     qPrintable(button->text() + u' ' + walk.join(QStringLiteral(" > "))));
            QVERIFY2(MenuFromKey(f.frame.get(), button, Qt::Key_Down) == button->menu(),
                     qPrintable(button->text()));
            ++menus;
        }
    }
    QVERIFY(menus > 0);
}

void DesktopTest::listMenusOpenFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("shift+f10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

// Each list of each view opens its context menu from the keyboard.
void DesktopTest::listMenusOpenFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FrameFixture f;
    f.frame->show();
    QVERIFY(Activate(f.frame.get()));
    for (const WorkView view :
         {WorkView::Research, WorkView::KeywordLists, WorkView::KeywordDatabase, WorkView::SitePop}) {
        f.frame->ShowView(view);
        QCoreApplication::processEvents();
        for (CXTListBase* list : f.frame->findChildren<CXTListBase*>()) {
            const std::unique_ptr<QMenu> offered(list->BuildContextMenu());
            if (!list->isVisible() || !offered)
                continue;
            list->setFocus(Qt::TabFocusReason);
            QVERIFY2(MenuFromKey(f.frame.get(), list, key, Qt::KeyboardModifiers(modifiers)) != nullptr,
                     qPrintable(list->objectName()));
        }
    }
}

// An empty list says what fills it, on every view of a new project.
void DesktopTest::emptyViewsSayWhatToDo()
{
    FrameFixture f;
    f.frame->show();
    for (const WorkView view :
         {WorkView::Research, WorkView::KeywordLists, WorkView::KeywordDatabase, WorkView::SitePop}) {
        f.frame->ShowView(view);
        QCoreApplication::processEvents();
        for (CXTListBase* list : f.frame->findChildren<CXTListBase*>()) {
            if (list->isVisible() && list->model()->rowCount() == 0)
                QVERIFY2(!list->EmptyText().isEmpty(),
                         qPrintable(list->objectName() + u' ' +
                                    QString::fromLatin1(list->metaObject()->className())));
        }
    }
    // The planner view opens the planner page and offers the import.
    f.frame->ShowView(WorkView::KeywordPlanner);
    auto* view = f.frame->findChild<QWidget*>(QStringLiteral("view%1").arg(int(WorkView::KeywordPlanner)));
    QVERIFY(view);
    QPushButton* open = nullptr;
    for (QPushButton* button : view->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Open in Browser"))
            open = button;
    QVERIFY(open);
    open->click();
    QCOMPARE(f.ui.openedUrls.size(), 1);
    QVERIFY(f.ui.openedUrls.first().contains(QStringLiteral("KeywordPlanner")));
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
