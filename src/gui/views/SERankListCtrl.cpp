/*
 * Shows one engine's ranked results, read from the shared search result table, through the generic
 * list control, and adds three overlays. Rows whose host another engine found get the special
 * colours. Rows of the host marked in another list get a frame. Each site's trend is drawn by the
 * trend delegate and its change is appended to the rank. After each Load, which replaces the rows
 * and clears the marked host and trends, the comparison view feeds the list through SetOtherHosts,
 * SetMarkedHost and SetTrends. The commands are created once, enabled by UpdateCommands on each
 * selection notice and load, and put into a new menu on each context menu request.
 */
#include "gui/views/SERankListCtrl.h"

#include "core/app/FrameUi.h"
#include "core/lists/ListCommands.h"
#include "core/lists/ListModel.h"
#include "core/research/SearchResultTableData.h"
#include "core/text/OpenUrl.h"
#include "gui/lists/XTHeaderCtrlEx.h"
#include "gui/views/TrendDelegate.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QToolTip>

namespace {

// Narrow enough that a third of the window still shows the trend beside the host.
const QString kDefaultSpec = QStringLiteral("#:w52f,Host Name:w110,Trend:w60");
const QString kAvailableSpec =
    QStringLiteral("#:w52f,Host Name:w110,Trend:w60,URL:w250,Title:w250,Snippet:w250");
// The selection-change commands of the Google, Yahoo and Bing lists.
constexpr int kFirstSelectionCommand = 32785;

} // namespace

CSERankListCtrl::CSERankListCtrl(CProfile& profile, const CSearchResultTableData& results, int engine,
                                 QWidget* parent)
    : CXTListCtrlEx(profile, parent), m_results(results)
{
    // An out-of-range engine is clamped to 0 to kEngineCount - 1 (for example, 5 becomes
    // kEngineCount - 1), so EngineName and the settings section always name a known engine.
    m_list.engine = qBound(0, engine, CSearchResultTableData::kEngineCount - 1);
    setObjectName(QStringLiteral("rankList") + EngineName());
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each engine keeps its own column and colour settings, in a section named after the engine.
    SetProfileSection(EngineName());
    SetDefaultColumnSpec(kDefaultSpec);
    SetAvailableColumnSpec(kAvailableSpec);
    // Each engine gets its own selection-change command: the first id plus the engine index.
    SetSelectionChangeCommand(kFirstSelectionCommand + m_list.engine);
    LoadColorsAndFont(false);
    // The delegate asks TrendOf at paint time, so it always draws the trends that were set last.
    setItemDelegate(new CTrendDelegate(*this, [this](int row) { return TrendOf(row); }));
    ApplyColumnSpec();

    AddCommand(kListCmdCopySelected, QStringLiteral("Selected Rows"));
    AddCommand(kListCmdCopyAll, QStringLiteral("All Rows"));
    AddCommand(kListCmdSelectAll, QStringLiteral("&Select All"));
    AddCommand(kListCmdUnselectAll, QStringLiteral("&Unselect All"));
    AddCommand(kListCmdInvertSelection, QStringLiteral("&Invert Selection"));
    AddCommand(kListCmdColumnSetup, QStringLiteral("Setup Columns..."));
    AddCommand(kListCmdColorsAndFonts, QStringLiteral("Setup Colors && Font..."));
    AddCommand(kListCmdOpenInBrowser, QStringLiteral("Open in Browser"));
    // The copies use the names of the columns shown now.
    connect(Command(kListCmdCopySelected), &QAction::triggered, this,
            [this] { CopySelectedRows(BuildColumnSpec(false)); });
    connect(Command(kListCmdCopyAll), &QAction::triggered, this,
            [this] { CopyAllRows(BuildColumnSpec(false)); });
    connect(Command(kListCmdSelectAll), &QAction::triggered, this, [this] { SelectAllRows(); });
    connect(Command(kListCmdUnselectAll), &QAction::triggered, this, [this] { UnselectAllRows(); });
    connect(Command(kListCmdInvertSelection), &QAction::triggered, this, [this] { InvertSelection(); });
    connect(Command(kListCmdColumnSetup), &QAction::triggered, this, [this] { ShowColumnSetup(); });
    connect(Command(kListCmdColorsAndFonts), &QAction::triggered, this, [this] { ShowColorsDialog(true); });
    connect(Command(kListCmdOpenInBrowser), &QAction::triggered, this, &CSERankListCtrl::OpenSelected);
    connect(this, &CXTListBase::rowDoubleClicked, this, &CSERankListCtrl::OpenSelected);
    connect(this, &CXTListBase::selectionNotice, this, &CSERankListCtrl::UpdateCommands);
    UpdateCommands();
}

QString CSERankListCtrl::EngineName() const
{
    return CSearchResultTableData::kEngineNames.at(m_list.engine);
}

QAction* CSERankListCtrl::AddCommand(int id, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setObjectName(lists::CommandObjectName(id));
    m_commands.insert(id, action);
    return action;
}

void CSERankListCtrl::Load()
{
    // The rows are replaced from m_results in page order; the engine index is carried over from
    // the previous list.
    m_list = research::LoadRankList(m_results, m_list.engine);
    m_markedHost.clear();
    m_trends.clear(); // another keyword's, until the view sets this one's
    // The rows may show another keyword now: no row stays picked.
    UnselectAllRows();
    // The new rows arrive in page order, so the old sort and its header mark are cleared to match
    // them.
    Presentation().ClearSort();
    Header()->ClearSortMark();
    SetRowCount(m_list.RowCount());
    UpdateCommands();
}

void CSERankListCtrl::SortBy(const QString& column, bool ascending)
{
    SortByColumn(FindColumn(column), ascending);
}

bool CSERankListCtrl::SortRows(int, const QString& columnName, bool ascending)
{
    // The sort reorders m_list itself, so hosts, URLs and trend lookups by row stay aligned
    // afterwards.
    return research::SortRankList(m_list, columnName, ascending, m_results);
}

QString CSERankListCtrl::GetCellText(int row, int, const QString& columnName) const
{
    const SiteTrend* trend = TrendOf(row);
    // The Trend column's text comes from the trend alone, and is empty for a site without one; the
    // column name is matched ignoring case.
    if (columnName.compare(CTrendDelegate::kColumn, Qt::CaseInsensitive) == 0)
        return trend ? trend->Text() : QString();
    const QString text = research::RankCellText(m_list, row, columnName);
    // The change mark is added only in the "#" column and only when it is non-empty: the rank
    // text, a space, then the mark.
    if (trend && columnName == QStringLiteral("#") && !trend->ChangeMark().isEmpty())
        return text + u' ' + trend->ChangeMark();
    return text;
}

void CSERankListCtrl::SetTrends(QHash<QString, SiteTrend> trends)
{
    m_trends = std::move(trends);
    Redraw();
}

const SiteTrend* CSERankListCtrl::TrendOf(int row) const
{
    // A row outside the loaded hosts has no trend, and neither does any row while no trends are
    // set.
    if (m_trends.isEmpty() || row < 0 || row >= m_list.hosts.size())
        return nullptr;
    const auto found = m_trends.constFind(m_list.hosts.at(row));
    // The pointer points into m_trends and stays valid only until SetTrends or Load replaces or
    // clears them.
    return found == m_trends.constEnd() ? nullptr : &*found;
}

void CSERankListCtrl::SetOtherHosts(QSet<QString> hosts)
{
    m_otherHosts = std::move(hosts);
    Redraw();
}

void CSERankListCtrl::SetMarkedHost(const QString& foldedHost)
{
    // Setting the same host again skips the repaint.
    if (m_markedHost == foldedHost)
        return;
    m_markedHost = foldedHost;
    viewport()->update();
}

bool CSERankListCtrl::IsSharedRow(int row) const
{
    return research::IsSharedHost(m_list, row, m_otherHosts);
}

bool CSERankListCtrl::IsMarkedRow(int row) const
{
    return !m_markedHost.isEmpty() && m_list.hosts.value(row) == m_markedHost;
}

RowColors CSERankListCtrl::RowColorsFor(int row) const
{
    // Shared rows use the special colours in place of the base class's; every other row keeps the
    // base colours.
    return IsSharedRow(row) ? RowColors::Special : CXTListCtrlEx::RowColorsFor(row);
}

void CSERankListCtrl::UpdateCommands()
{
    const bool rows = RowCount() > 0;
    const int selected = SelectedCount();
    Command(kListCmdCopySelected)->setEnabled(selected > 0);
    Command(kListCmdCopyAll)->setEnabled(rows);
    Command(kListCmdSelectAll)->setEnabled(rows);
    Command(kListCmdUnselectAll)->setEnabled(selected > 0);
    Command(kListCmdInvertSelection)->setEnabled(rows);
    // Open in Browser needs exactly one selected row that has a URL.
    Command(kListCmdOpenInBrowser)->setEnabled(selected == 1 && FirstSelectedRow() < m_list.urls.size());
}

void CSERankListCtrl::OpenSelected()
{
    if (SelectedCount() != 1 || FirstSelectedRow() >= m_list.urls.size())
        return;
    // When the address cannot be prepared, the message from PrepareUrl is shown instead of opening
    // a browser.
    const PreparedUrl url = text::PrepareUrl(m_list.urls.at(FirstSelectedRow()));
    if (url.m_url.isEmpty())
        FrameUi().ShowMessage(url.m_message);
    else
        FrameUi().OpenBrowser(url.m_url);
}

QMenu* CSERankListCtrl::BuildContextMenu()
{
    // The commands are updated first, so the menu shows them enabled for the selection as it is
    // now.
    UpdateCommands();
    auto* menu = new QMenu(this);
    QMenu* copy = menu->addMenu(QStringLiteral("&Copy To Clipboard"));
    copy->addAction(Command(kListCmdCopySelected));
    copy->addAction(Command(kListCmdCopyAll));
    menu->addSeparator();
    menu->addActions(
        {Command(kListCmdSelectAll), Command(kListCmdUnselectAll), Command(kListCmdInvertSelection)});
    menu->addSeparator();
    menu->addActions({Command(kListCmdColumnSetup), Command(kListCmdColorsAndFonts)});
    menu->addSeparator();
    menu->addAction(Command(kListCmdOpenInBrowser));
    return menu;
}

void CSERankListCtrl::paintEvent(QPaintEvent* event)
{
    CXTListCtrlEx::paintEvent(event);
    if (RowCount() == 0 || m_markedHost.isEmpty())
        return;
    QPainter painter(viewport());
    // Only the rows on screen are looked at.
    const int first = qMax(0, rowAt(0));
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = RowCount() - 1;
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(2);
    painter.setPen(pen);
    for (int row = first; row <= last; ++row) {
        // The 2-pixel frame is inset by one pixel so it stays inside both the row and the viewport
        // edges.
        if (IsMarkedRow(row))
            painter.drawRect(
                QRect(1, rowViewportPosition(row) + 1, viewport()->width() - 3, rowHeight(row) - 2));
    }
}

bool CSERankListCtrl::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return CXTListCtrlEx::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int row = rowAt(help->pos().y());
    // Only rows with a URL get a tooltip. Elsewhere any shown tooltip is hidden, and the event
    // still counts as handled.
    if (row < 0 || row >= m_list.urls.size()) {
        QToolTip::hideText();
        return true;
    }
    // value() gives an empty string for a row without a title or snippet, so the tooltip then has
    // an empty line around the address.
    const QStringList lines{m_list.titles.value(row), m_list.urls.at(row), m_list.snippets.value(row)};
    QToolTip::showText(help->globalPos(), lines.join(u'\n'), viewport());
    return true;
}
