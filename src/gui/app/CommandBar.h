#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

class QAction;
class QGridLayout;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;

// One captioned group of a command bar tab: large buttons take the full height, small buttons
// stack three to a column.
class CCommandGroup : public QFrame
{
    Q_OBJECT
public:
    explicit CCommandGroup(const QString& caption, QWidget* parent = nullptr);

    // With a menu the button is split: the action on its face, the menu on its arrow.
    QToolButton* AddLarge(QAction* action, QMenu* menu = nullptr);
    QToolButton* AddSmall(QAction* action, QMenu* menu = nullptr);
    // A widget in the place of a small button (a text box, a selector).
    void AddSmallWidget(QWidget* widget);
    // How much the group gives up to fit: 0 every text, 1 the small buttons show their icon only,
    // 2 every button does (the texts stay in the tooltips).
    void SetCompactness(int level);

private:
    QToolButton* MakeButton(QAction* action, QMenu* menu, bool large);
    QGridLayout* m_grid;
    QList<QToolButton*> m_smallButtons;
    QList<QToolButton*> m_largeButtons;
    int m_column = 0;
    int m_smallRow = 0; // next row of the current small column; 0 opens a new column
};

// The command bar of the main window: a system menu button, a quick access bar and a row of tabs,
// each tab a strip of captioned groups of tool buttons. From the keyboard, F10 goes to the tabs
// (arrows change the tab, Tab walks its buttons) and Alt+F opens the system menu.
class CCommandBar : public QWidget
{
    Q_OBJECT
public:
    explicit CCommandBar(QWidget* parent = nullptr);

    void SetSystemMenu(QAction* action, QMenu* menu);
    int AddTab(const QString& title);
    CCommandGroup* AddGroup(int tab, const QString& caption);
    QTabBar* Tabs() const { return m_tabs; }
    QToolButton* SystemButton() const { return m_systemButton; }

    // The actions the quick access bar may hold, and the ones it shows by number.
    void SetQuickAccessCandidates(const QList<QAction*>& actions);
    const QList<QAction*>& QuickAccessCandidates() const { return m_quickCandidates; }
    void SetQuickAccessCommands(const QList<int>& commands);
    const QList<int>& QuickAccessCommands() const { return m_quickCommands; }

    // "tab=N;quick=a,b,c": the shown tab and the quick access commands.
    QString SaveState() const;
    bool RestoreState(const QString& state);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A button's menu opens from the keyboard too: Down, Alt+Down or F4.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Tabs whose groups do not fit the bar's width with their texts go compact.
    void FitPages();
    void ForgetWidths();
    void ChainTabOrder();
    QToolButton* m_systemButton;
    QToolBar* m_quickBar;
    QTabBar* m_tabs;
    QStackedWidget* m_pages;
    QList<QAction*> m_quickCandidates;
    QList<int> m_quickCommands;
    QList<QList<int>> m_widths; // each page's width at each compactness; empty until measured
};

// The number an action carries in its objectName ("command2220" -> 2220); 0 for none.
int CommandOfAction(const QAction* action);
