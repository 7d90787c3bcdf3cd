/*
 * Implements the main list view. The constructor registers the view's commands as actions keyed by
 * command number, and UpdateActions enables them. It looks at the row count, the selection count,
 * and whether the single selected row has an address or a keyword, and it runs again on every
 * selectionNotice and every row-count reset. Create, InitialUpdate and UpdateFromDocument drive
 * the view, and the last single selected row is kept in the profile and restored on the first
 * update. Copy, export and print take the header's columns in display order. The selection helpers
 * over the second column build one selection with notices off and then notify once.
 */
#include "gui/lists/XTListViewEx.h"

#include "core/app/FileDialogs.h"
#include "core/app/FrameUi.h"
#include "core/keywords/KeywordText.h"
#include "core/lists/ListCommands.h"
#include "core/lists/ListModel.h"
#include "core/lists/RowLinks.h"
#include "core/research/SearchUrls.h"
#include "core/settings/Profile.h"
#include "core/tables/GenericTableData.h"
#include "core/text/OpenUrl.h"
#include "gui/lists/ListColSetupDlg.h"
#include "gui/lists/ListPrinter.h"
#include "gui/lists/ListProgressDlg.h"
#include "gui/lists/XTHeaderCtrlEx.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// Stored under the colour section, not the profile section.
const QString kLastSingleSelection = QStringLiteral("Last Single Selection");

// Shows the wait cursor while a walk over every row runs.
class WaitCursor
{
public:
    // Override cursors stack, so each instance pushes one cursor and its destructor pops that same
    // one, even when the walk leaves early.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CXTListViewEx::CXTListViewEx(CProfile& profile, QWidget* parent)
    : CXTListBase(ListKind::View, profile, parent)
{
    QFont initial(QStringLiteral("Arial"));
    initial.setPixelSize(14);
    initial.setWeight(QFont::Weight(600));
    setFont(initial);
    // The stored look replaces the first one at once.
    LoadColorsAndFont(false);
    AddCommand(kListCmdCopyAll, QStringLiteral("Copy All Rows"), &CXTListViewEx::CopyAllCommand);
    AddCommand(kListCmdCopySelected, QStringLiteral("Copy Selected Rows"),
               &CXTListViewEx::CopySelectedCommand)
        ->setShortcut(QKeySequence::Copy);
    AddCommand(kListCmdExportAll, QStringLiteral("Export All Rows..."), &CXTListViewEx::ExportAllCommand);
    AddCommand(kListCmdExportSelected, QStringLiteral("Export Selected Rows..."),
               &CXTListViewEx::ExportSelectedCommand);
    AddCommand(kListCmdSelectAll, QStringLiteral("Select All"), &CXTListViewEx::SelectAllCommand)
        ->setShortcut(QKeySequence::SelectAll);
    AddCommand(kListCmdUnselectAll, QStringLiteral("Unselect All"), &CXTListViewEx::UnselectAllCommand);
    AddCommand(kListCmdInvertSelection, QStringLiteral("Invert Selection"), &CXTListViewEx::InvertCommand);
    AddCommand(kListCmdDeleteSelected, QStringLiteral("Delete Selected Rows"), &CXTListViewEx::DeleteCommand);
    AddCommand(kListCmdOpenInBrowser, QStringLiteral("Open in Browser"), &CXTListViewEx::OpenAddressCommand);
    AddCommand(kListCmdSearchGoogle, QStringLiteral("Search in Google"), &CXTListViewEx::SearchGoogleCommand);
    AddCommand(kListCmdSearchYahoo, QStringLiteral("Search in Yahoo"), &CXTListViewEx::SearchYahooCommand);
    AddCommand(kListCmdSearchBing, QStringLiteral("Search in Bing"), &CXTListViewEx::SearchBingCommand);
    AddCommand(kListCmdChooseAndCopyAll, QStringLiteral("Copy All Rows (Choose Columns)..."),
               &CXTListViewEx::ChooseAndCopyAllCommand);
    AddCommand(kListCmdChooseAndCopySelected, QStringLiteral("Copy Selected Rows (Choose Columns)..."),
               &CXTListViewEx::ChooseAndCopySelectedCommand);
    AddCommand(kListCmdColorsAndFonts, QStringLiteral("Colors && Fonts..."), &CXTListViewEx::ColorsCommand);
    AddCommand(kListCmdColumnSetup, QStringLiteral("Setup Columns..."), &CXTListViewEx::ColumnsCommand);
    AddCommand(kListCmdPrint, QStringLiteral("Print..."), &CXTListViewEx::PrintCommand)
        ->setShortcut(QKeySequence::Print);
    // The direct print command is connected to the same slot as "Print...".
    AddCommand(kListCmdPrintDirect, QStringLiteral("Print"), &CXTListViewEx::PrintCommand);
    AddCommand(kListCmdPrintPreview, QStringLiteral("Print Preview"), &CXTListViewEx::PrintPreviewCommand);
    // Keeps the enabled commands in step with every selection change the base announces.
    connect(this, &CXTListBase::selectionNotice, this, &CXTListViewEx::UpdateActions);
    UpdateActions();
}

CXTListViewEx::~CXTListViewEx()
{
    // Columns are stored only when a profile section says where and the header has columns.
    if (!Presentation().ProfileSection().isEmpty() && ColumnCount() > 0)
        SaveColumnSpec();
    SaveColors();
}

QAction* CXTListViewEx::AddCommand(int command, const QString& text, void (CXTListViewEx::*slot)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(lists::CommandObjectName(command));
    // The view parents and owns the action. This shortcut context lets it fire while focus is in
    // the view or one of its children, such as the header.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    m_actions.insert(command, action);
    return action;
}

// A view's own command goes into the widget only when it has a shortcut, and WidgetShortcut limits
// that shortcut to when the list itself has focus. Without a shortcut the action is only kept, for
// Command lookups.
QAction* CXTListViewEx::AddViewCommand(int command, const QString& text, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, this);
    action->setObjectName(lists::CommandObjectName(command));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WidgetShortcut);
        addAction(action);
    }
    m_viewCommands.insert(command, action);
    return action;
}

QAction* CXTListViewEx::Command(int command) const
{
    // A view command wins over the list's own action that has the same number.
    QAction* own = m_viewCommands.value(command);
    return own ? own : Action(command);
}

void CXTListViewEx::BindTable(CGenericTableData* table)
{
    UseTableModel(table);
    // ApplyColumnSpec gives false when there was nothing to apply. With a table, every heading
    // then becomes a column of width 100; without a table no columns are set here.
    if (!ApplyColumnSpec() && table) {
        QList<ColumnToken> columns;
        for (const QString& heading : table->GetHeadings().Names())
            columns.append({heading, 100, false});
        SetColumns(columns);
    }
    ResetRowCount();
    UpdateActions();
}

// Every row-count reset also refreshes which commands are enabled.
void CXTListViewEx::ResetRowCount()
{
    CXTListBase::ResetRowCount();
    UpdateActions();
}

void CXTListViewEx::Create()
{
    RefreshFromDocument();
    LoadColorsAndFont(true);
}

void CXTListViewEx::InitialUpdate()
{
    ResetRowCount();
    // The stored row is restored only when nothing is selected yet and the list has rows. The view
    // scrolls only when that row is in range: a stored 12 in a five-row list does not scroll.
    if (SelectedCount() == 0 && RowCount() > 0) {
        const int row = Profile().GetProfileInt(Presentation().ColorSection(), kLastSingleSelection, 0);
        SelectRow(row);
        if (row >= 0 && row < RowCount())
            scrollTo(ListModel()->index(row, 0));
    }
    UpdateActions();
}

// The rows are taken anew from the document, so the earlier sort no longer holds; both the sort
// state and the header's sort mark are cleared.
void CXTListViewEx::UpdateFromDocument()
{
    ResetRowCount();
    Presentation().ClearSort();
    Header()->ClearSortMark();
    UpdateActions();
}

void CXTListViewEx::OnItemChanged()
{
    if (NoticesSuppressed())
        return;
    NotifySelection();
    // Only a single selection is remembered; selecting several rows leaves the last single one
    // stored.
    if (SelectedCount() == 1)
        Profile().WriteProfileInt(Presentation().ColorSection(), kLastSingleSelection, FirstSelectedRow());
}

void CXTListViewEx::UpdateActions()
{
    const bool rows = RowCount() > 0;
    const int selected = SelectedCount();
    const auto enable = [this](int command, bool on) {
        if (QAction* action = m_actions.value(command))
            action->setEnabled(on);
    };
    enable(kListCmdCopyAll, rows);
    enable(kListCmdExportAll, rows);
    enable(kListCmdSelectAll, rows);
    enable(kListCmdInvertSelection, rows);
    enable(kListCmdChooseAndCopyAll, rows);
    enable(kListCmdCopySelected, selected > 0);
    enable(kListCmdExportSelected, selected > 0);
    enable(kListCmdUnselectAll, selected > 0);
    enable(kListCmdDeleteSelected, selected > 0);
    enable(kListCmdChooseAndCopySelected, selected > 0);
    // These commands need exactly one selected row, because SelectedRowAddress and
    // SelectedRowKeyword return empty text otherwise.
    enable(kListCmdOpenInBrowser, !SelectedRowAddress().isEmpty());
    const bool keyword = !SelectedRowKeyword().isEmpty();
    enable(kListCmdSearchGoogle, keyword);
    enable(kListCmdSearchYahoo, keyword);
    enable(kListCmdSearchBing, keyword);
}

IListProgress* CXTListViewEx::CopyProgress()
{
    // The progress window is created on the first copy and reused after that.
    if (!m_progress)
        m_progress = std::make_unique<CListProgressDlg>(this);
    return m_progress.get();
}

void CXTListViewEx::CopyAllCommand()
{
    CopyAllRows(BuildColumnSpec(false));
}

void CXTListViewEx::CopySelectedCommand()
{
    CopySelectedRows(BuildColumnSpec(false));
}

void CXTListViewEx::ExportAllCommand()
{
    ExportRows(BuildColumnSpec(false), true);
}

void CXTListViewEx::ExportSelectedCommand()
{
    ExportRows(BuildColumnSpec(false), false);
}

void CXTListViewEx::ChooseAndCopyAllCommand()
{
    // When the chooser is unavailable or cancelled, nothing is copied.
    if (const std::optional<QString> names = ChooseColumns())
        CopyAllRows(*names);
}

void CXTListViewEx::ChooseAndCopySelectedCommand()
{
    if (const std::optional<QString> names = ChooseColumns())
        CopySelectedRows(*names);
}

std::optional<QString> CXTListViewEx::ChooseColumns()
{
    // Without an available specification there is nothing to choose from, so no dialog opens.
    if (Presentation().AvailableColumnSpec().isEmpty())
        return std::nullopt;
    CListColSetupDlg::Options options;
    options.section = Presentation().ProfileSection();
    options.currentSpec = BuildColumnSpec(true);
    options.availableSpec = Presentation().AvailableColumnSpec();
    options.title = QStringLiteral("Select Columns To Copy");
    options.prompt = QStringLiteral("Please select the columns you want to copy.");
    // Choice mode starts from the current columns with widths. Only the chosen column names are
    // returned, as a column list for the copy.
    options.choiceMode = true;
    CListColSetupDlg dialog(Profile(), options, this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return lists::ColumnNamesOf(dialog.Result());
}

QString CXTListViewEx::PrintTitle() const
{
    // A title set on the view wins; otherwise the top-level window's title is used.
    if (!m_printTitle.isEmpty())
        return m_printTitle;
    return window() ? window()->windowTitle() : QString();
}

void CXTListViewEx::Print()
{
    // An empty list shows no dialog, and the rows print only when the dialog is accepted. The
    // preview has no such check.
    if (RowCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        lists::PrintListRows(*this, printer, PrintTitle());
}

void CXTListViewEx::PrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("listPrintPreview"));
    // The preview asks for pages whenever it needs them, so the rows are printed again on each
    // request.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { lists::PrintListRows(*this, *target, PrintTitle()); });
    preview.exec();
}

void CXTListViewEx::ExportRows(const QString& columnList, bool allRows)
{
    // Export all takes every row index below RowCount; otherwise only the selection, in increasing
    // order.
    const QList<int> rows = allRows ? lists::AllRows(RowCount()) : SelectedRows();
    const QString text = lists::ExportText(columnList, RowsText(rows, columnList, lists::kExportingTitle));
    // An empty export text writes no file.
    if (!text.isEmpty())
        app::SaveCsvFile(FrameUi(), Profile(), text);
}

int CXTListViewEx::DeleteSelectedRows()
{
    // Only a bound table can lose rows; without one, 0 is returned and nothing changes.
    if (!m_table)
        return 0;
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return 0;
    // Notices stay off while the selection is cleared and the rows are removed, so no selection
    // handler runs on rows that are going away. One notice follows at the end, and only when rows
    // were really removed.
    SetSuppressNotices(true);
    selectionModel()->clearSelection();
    const int removed = m_table->RemoveRows(rows);
    ResetRowCount();
    SetSuppressNotices(false);
    if (removed > 0) {
        Q_EMIT rowsDeleted(removed);
        // Reports the single selected row, or -1 when no row or several rows remain selected.
        OnSelectionChanged(SelectedCount() == 1 ? FirstSelectedRow() : -1);
    }
    UpdateActions();
    return removed;
}

QString CXTListViewEx::SelectedRowAddress() const
{
    if (SelectedCount() != 1)
        return QString();
    const int row = FirstSelectedRow();
    // A table row's address follows the table's own rules. Otherwise the first column whose header
    // is an address column name gives the text, which is then completed into an address.
    if (m_table)
        return lists::TableRowAddress(*m_table, row);
    for (int column = 0; column < ColumnCount(); ++column) {
        if (lists::ListAddressColumns().contains(ColumnName(column), Qt::CaseInsensitive))
            return lists::CompleteAddress(CellDisplayText(row, column));
    }
    return QString();
}

void CXTListViewEx::OpenSelectedAddress()
{
    const QString address = SelectedRowAddress();
    if (address.isEmpty())
        return;
    const PreparedUrl url = text::PrepareUrl(address);
    if (url.m_url.isEmpty())
        FrameUi().ShowMessage(url.m_message);
    else
        FrameUi().OpenBrowser(url.m_url);
}

QString CXTListViewEx::SelectedRowKeyword() const
{
    if (SelectedCount() != 1)
        return QString();
    for (int column = 0; column < ColumnCount(); ++column) {
        // The first column whose header is a keyword column name (case ignored) supplies the
        // keyword.
        if (lists::KeywordColumns().contains(ColumnName(column), Qt::CaseInsensitive))
            return CellDisplayText(FirstSelectedRow(), column);
    }
    return QString();
}

void CXTListViewEx::SearchSelectedKeyword(const QString& engine)
{
    const QString keyword = SelectedRowKeyword();
    if (keyword.isEmpty())
        return;
    // The address builder writes the spaces of the keyword as "+".
    const PreparedUrl url = text::PrepareUrl(research::BuildBrowserSearchUrl(engine, keyword, m_region));
    // A search address that could not be prepared is dropped without a message, unlike
    // OpenSelectedAddress, which shows the preparer's message.
    if (!url.m_url.isEmpty())
        FrameUi().OpenBrowser(url.m_url);
}

int CXTListViewEx::SelectByWordCount(int number, int comparison)
{
    // Words are counted in the second column, so a list with fewer than two columns selects
    // nothing.
    if (ColumnCount() < 2)
        return 0;
    WaitCursor wait;
    QItemSelection selection;
    int selected = 0;
    for (int row = 0; row < RowCount(); ++row) {
        const int words = keywords::CountWords(CellDisplayText(row, 1));
        // A comparison outside 0 to 2 matches no row, and the apply step below then clears the
        // selection.
        const bool match = comparison >= 0 && comparison <= 2 &&
                           keywords::WordCountMatches(words, WordCountComparison(comparison), number);
        if (match) {
            // Only column 0 of a row goes into the selection; the Rows flag widens it to the whole
            // row.
            selection.select(ListModel()->index(row, 0), ListModel()->index(row, 0));
            ++selected;
        }
    }
    // The whole selection is applied in one step with notices off, followed by one notification
    // instead of one per row.
    SetSuppressNotices(true);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    SetSuppressNotices(false);
    NotifySelection();
    return selected;
}

int CXTListViewEx::SelectContaining(const QStringList& terms, int position)
{
    if (ColumnCount() < 2)
        return 0;
    WaitCursor wait;
    // Terms and cells are both lowered, so matching ignores case. A row matches when any term
    // matches at the position, and an empty term list clears the selection.
    QStringList lowered;
    for (const QString& term : terms)
        lowered.append(term.toLower());
    QItemSelection selection;
    int selected = 0;
    for (int row = 0; row < RowCount(); ++row) {
        const QString text = CellDisplayText(row, 1).toLower();
        const bool match = std::any_of(lowered.begin(), lowered.end(), [&](const QString& term) {
            return keywords::MatchesAtPosition(text, term, TermPosition(position));
        });
        if (match) {
            selection.select(ListModel()->index(row, 0), ListModel()->index(row, 0));
            ++selected;
        }
    }
    SetSuppressNotices(true);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    SetSuppressNotices(false);
    NotifySelection();
    return selected;
}

QMenu* CXTListViewEx::BuildContextMenu()
{
    // An empty list shows no menu. Otherwise the view's items come first, then a separator when
    // there were any, then colours (unless disabled) and column setup (when columns are offered).
    if (RowCount() == 0)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->addActions(ContextMenuActions());
    if (!menu->isEmpty())
        menu->addSeparator();
    if (!ColorsDisabled()) {
        if (QAction* colors = Action(kListCmdColorsAndFonts))
            menu->addAction(colors);
    }
    if (!Presentation().AvailableColumnSpec().isEmpty()) {
        if (QAction* columns = Action(kListCmdColumnSetup))
            menu->addAction(columns);
    }
    return menu;
}
