/*
 * Builds the main window's command bar and its captioned button groups. Each CCommandGroup places
 * buttons in a three-row grid, and SetCompactness drops texts in two steps. CCommandBar pairs a
 * tab bar with a stack of pages and caches each page's width at each compactness level in
 * m_widths. FitPages then picks the least compact level that fits. The cache is cleared when a
 * group is added, on show and on style or font changes. The quick access bar is filled by command
 * number from a list of candidate actions, so the candidates must be set before
 * SetQuickAccessCommands or RestoreState can show anything.
 */
#include "gui/app/CommandBar.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kSmallRows = 3;
constexpr int kLargeMinimumWidth = 56;
constexpr int kMostCompact = 2;
} // namespace

// Reads the digits after the seven-letter "command" prefix, so "command2220" gives 2220. A null
// action, another prefix or a non-numeric suffix gives 0, because toInt returns 0 when it fails.
int CommandOfAction(const QAction* action)
{
    const QString name = action ? action->objectName() : QString();
    return name.startsWith(QStringLiteral("command")) ? name.mid(7).toInt() : 0;
}

CCommandGroup::CCommandGroup(const QString& caption, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("commandGroup"));
    setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 3, 4, 1);
    outer->setSpacing(1);
    m_grid = new QGridLayout;
    m_grid->setSpacing(1);
    outer->addLayout(m_grid, 1);
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("groupCaption"));
    label->setAlignment(Qt::AlignCenter);
    outer->addWidget(label);
}

// Large buttons get 32-pixel icons with the text underneath and grow to the grid's full height;
// small ones get 16-pixel icons with the text beside them and a fixed height. MenuButtonPopup
// splits the button, so a click on its face still triggers the action.
QToolButton* CCommandGroup::MakeButton(QAction* action, QMenu* menu, bool large)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    if (menu) {
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    if (large) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setMinimumWidth(kLargeMinimumWidth);
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(16, 16));
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    return button;
}

QToolButton* CCommandGroup::AddLarge(QAction* action, QMenu* menu)
{
    // A partly filled small column is closed first so the large button never shares a column. For
    // example, after two small buttons in column 3 (m_smallRow 2), the large button goes to column
    // 4, spans rows 0 to 2, and the next widget starts in column 5.
    if (m_smallRow != 0) {
        ++m_column;
        m_smallRow = 0;
    }
    QToolButton* button = MakeButton(action, menu, true);
    m_largeButtons.append(button);
    m_grid->addWidget(button, 0, m_column++, kSmallRows, 1);
    return button;
}

QToolButton* CCommandGroup::AddSmall(QAction* action, QMenu* menu)
{
    QToolButton* button = MakeButton(action, menu, false);
    AddSmallWidget(button);
    m_smallButtons.append(button);
    return button;
}

// Level 0 keeps every text, 1 makes the small buttons icon-only, and 2 also makes the large ones
// icon-only and drops their minimum width so they can shrink to the icon.
void CCommandGroup::SetCompactness(int level)
{
    for (QToolButton* button : m_smallButtons)
        button->setToolButtonStyle(level >= 1 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    for (QToolButton* button : m_largeButtons) {
        button->setToolButtonStyle(level >= 2 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(level >= 2 ? 0 : kLargeMinimumWidth);
    }
    // Measured again at once, also while the group's tab is hidden.
    m_grid->invalidate();
    layout()->invalidate();
    updateGeometry();
}

// Installed by ChainTabOrder only on tool buttons that have a menu. Down passes whatever the Alt
// key state is, because the Alt bit is masked out before the modifiers are compared with none. Any
// other key falls through to the base filter.
bool CCommandBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button && button->menu() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_F4 ||
                           (key->key() == Qt::Key_Down && (key->modifiers() & ~Qt::AltModifier) == 0);
        if (opens) {
            button->showMenu();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Reparents the widget into the group and fills rows 0, 1 and 2 of the current column before
// moving right. The fourth small item therefore opens the next column at row 0.
void CCommandGroup::AddSmallWidget(QWidget* widget)
{
    widget->setParent(this);
    m_grid->addWidget(widget, m_smallRow, m_column, Qt::AlignLeft);
    if (++m_smallRow == kSmallRows) {
        m_smallRow = 0;
        ++m_column;
    }
}

CCommandBar::CCommandBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("commandBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(2, 2, 2, 0);
    m_systemButton = new QToolButton(this);
    m_systemButton->setObjectName(QStringLiteral("systemButton"));
    m_systemButton->setPopupMode(QToolButton::InstantPopup);
    m_systemButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    top->addWidget(m_systemButton);
    m_quickBar = new QToolBar(this);
    m_quickBar->setObjectName(QStringLiteral("quickAccessBar"));
    m_quickBar->setIconSize(QSize(16, 16));
    top->addWidget(m_quickBar);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("commandTabs"));
    m_tabs->setDrawBase(false);
    top->addWidget(m_tabs);
    top->addStretch(1);
    layout->addLayout(top);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("commandPages"));
    // The fixed page height holds the three stacked small rows or one large button plus the group
    // caption.
    m_pages->setFixedHeight(104);
    layout->addWidget(m_pages);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // Controls may be added to a page after the first show.
    connect(m_tabs, &QTabBar::currentChanged, this, &CCommandBar::ChainTabOrder);

    // The desktop's keys for a window's menus: F10 reaches the tabs, Alt+F the system menu.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { m_tabs->setFocus(Qt::ShortcutFocusReason); });
    // Both shortcuts have the bar as their parent, so they work only while the bar's window is
    // active.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), this), &QShortcut::activated, this,
            [this] { m_systemButton->showMenu(); });
}

// The button opens the menu at once because it was given InstantPopup in the constructor.
void CCommandBar::SetSystemMenu(QAction* action, QMenu* menu)
{
    // The action opens the menu wherever it shows (the quick access bar too).
    action->setMenu(menu);
    // Not the button's default action: a button whose default action carries the menu shows a
    // menu of that one action instead.
    m_systemButton->setText(action->text());
    m_systemButton->setIcon(action->icon());
    m_systemButton->setToolTip(action->toolTip());
    m_systemButton->setMenu(menu);
}

// Each page ends with a stretch so that groups, which AddGroup inserts before it, pack to the
// left. A matching empty width list is appended so m_widths stays indexed like the pages and tabs.
int CCommandBar::AddTab(const QString& title)
{
    auto* page = new QWidget(m_pages);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(3);
    row->addStretch(1);
    m_pages->addWidget(page);
    m_widths.append(QList<int>());
    return m_tabs->addTab(title);
}

CCommandGroup* CCommandBar::AddGroup(int tab, const QString& caption)
{
    QWidget* page = m_pages->widget(tab);
    auto* row = static_cast<QHBoxLayout*>(page->layout());
    auto* group = new CCommandGroup(caption, page);
    // The width cache of this page only is cleared, because its groups changed and it is measured
    // again on the next FitPages.
    row->insertWidget(row->count() - 1, group); // before the closing stretch
    m_widths[tab].clear();
    return group;
}

void CCommandBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitPages();
}

void CCommandBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Widths measured before the bar was shown, when its fonts and style may not yet have been in
    // effect, are dropped and measured again.
    ForgetWidths();
    ChainTabOrder();
}

void CCommandBar::ChainTabOrder()
{
    // Before the first show the bar may not yet be part of its window; showing chains it.
    if (!isVisible())
        return;
    // Widgets join the window's Tab order when made, and the buttons are made after the views:
    // Tab from the tabs goes to the shown page's controls first, in the order they were added.
    QWidget* previous = m_tabs;
    // Every page is walked, hidden ones too, and each control is linked after the previous one, so
    // the order follows the pages and then the order in which findChildren returns the controls.
    for (int page = 0; page < m_pages->count(); ++page) {
        for (QWidget* control : m_pages->widget(page)->findChildren<QWidget*>()) {
            // A combo box's popup is a window of its own, outside the order.
            if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() != nullptr ||
                control->window() != window())
                continue;
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
    // Runs on every show and tab change, so buttons added to a page later also get the key
    // handling.
    for (QToolButton* button : findChildren<QToolButton*>())
        if (button->menu())
            button->installEventFilter(this);
}

void CCommandBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Another style or font measures the texts anew.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        ForgetWidths();
}

void CCommandBar::ForgetWidths()
{
    for (QList<int>& widths : m_widths)
        widths.clear();
    FitPages();
}

void CCommandBar::FitPages()
{
    // Pages are fitted one by one, each with its own cached widths.
    for (int tab = 0; tab < m_pages->count(); ++tab) {
        QWidget* page = m_pages->widget(tab);
        const QList<CCommandGroup*> groups = page->findChildren<CCommandGroup*>(Qt::FindDirectChildrenOnly);
        const auto apply = [&groups](int level) {
            for (CCommandGroup* group : groups)
                group->SetCompactness(level);
        };
        if (m_widths[tab].isEmpty()) {
            // Summed group by group: a hidden page's own layout keeps its last measure.
            const QMargins margins = page->layout()->contentsMargins();
            // Each level is applied in turn and the page is measured at it, giving three widths
            // such as {900, 700, 500}. Group size hints are summed together with the row's margins
            // and spacing.
            for (int level = 0; level <= kMostCompact; ++level) {
                apply(level);
                int total =
                    margins.left() + margins.right() + page->layout()->spacing() * (groups.size() - 1);
                for (CCommandGroup* group : groups)
                    total += group->sizeHint().width();
                m_widths[tab].append(total);
            }
        }
        // With the widths {900, 700, 500} and a bar 650 wide, levels 0 and 1 are too wide and
        // level 2 is used. Level 2 is also the fallback when even the most compact width does not
        // fit.
        int level = 0;
        while (level < kMostCompact && m_widths[tab][level] > width())
            ++level;
        apply(level);
    }
}

void CCommandBar::SetQuickAccessCandidates(const QList<QAction*>& actions)
{
    m_quickCandidates = actions;
    SetQuickAccessCommands(m_quickCommands);
}

// Each number takes the first candidate whose objectName carries it. Numbers with no candidate and
// repeated numbers are skipped, so {2220, 9999, 2220} shows one button when only 2220 is a
// candidate.
void CCommandBar::SetQuickAccessCommands(const QList<int>& commands)
{
    m_quickCommands.clear();
    m_quickBar->clear();
    for (int command : commands) {
        for (QAction* action : m_quickCandidates) {
            if (CommandOfAction(action) == command && !m_quickCommands.contains(command)) {
                m_quickCommands.append(command);
                m_quickBar->addAction(action);
            }
        }
    }
}

// For example, "tab=1;quick=2220,2230". Empty quick access gives "tab=1;quick=".
QString CCommandBar::SaveState() const
{
    QStringList numbers;
    for (int command : m_quickCommands)
        numbers.append(QString::number(command));
    return QStringLiteral("tab=%1;quick=%2").arg(m_tabs->currentIndex()).arg(numbers.join(u','));
}

// Only the "tab=" prefix is checked before true is returned. A tab index out of range is ignored,
// and a missing or malformed quick part leaves the quick access bar as it was.
bool CCommandBar::RestoreState(const QString& state)
{
    if (!state.startsWith(QStringLiteral("tab=")))
        return false;
    const QStringList parts = state.split(u';');
    const int tab = parts.value(0).mid(4).toInt();
    if (tab >= 0 && tab < m_tabs->count())
        m_tabs->setCurrentIndex(tab);
    const QString quick = parts.value(1);
    if (quick.startsWith(QStringLiteral("quick="))) {
        QList<int> commands;
        for (const QString& number : quick.mid(6).split(u',', Qt::SkipEmptyParts))
            commands.append(number.toInt());
        SetQuickAccessCommands(commands);
    }
    return true;
}
