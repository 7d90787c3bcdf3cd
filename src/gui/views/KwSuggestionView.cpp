/*
 * Shows the document's keyword suggestion table in a list and turns its commands into signals. The
 * constructor sets the columns, adds the view's commands, wires each to a copy, lookup or queue
 * action, builds the context menu and binds the table once. When the document raises
 * ResultsChanged, the view recounts its rows and re-enables its commands. A delete in this view
 * raises ResultsChanged itself, with m_deleting set so that this view skips its own refresh.
 * ProjectRead restores the stored selection with m_restoring set, so the restore emits no
 * QueryTextChosen.
 */
#include "gui/views/KwSuggestionView.h"

#include "core/app/CommandId.h"
#include "core/app/KelpieDoc.h"
#include "core/lists/ListCommands.h"
#include "gui/views/ViewMenus.h"

#include <QAction>
#include <QMenu>
#include <QScopedValueRollback>

namespace {
// The column every keyword is read from; kSpec shows it too.
const QString kKeyword = QStringLiteral("Keyword");
// The default and available specifications are the same, so the column setup offers only these
// three columns.
const QString kSpec = QStringLiteral("Rank:w80f,Keyword:w250,Source:w180");
} // namespace

CKwSuggestionView::CKwSuggestionView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : CXTListViewEx(profile, parent), m_document(document)
{
    setObjectName(QStringLiteral("keywordSuggestionView"));
    SetEmptyText(tr("No suggestions yet.\nAnalyze a keyword: the words of its result titles and snippets "
                    "become suggestions here."));
    SetProfileSection(QStringLiteral("Keyword Suggestion View"));
    SetDefaultColumnSpec(kSpec);
    SetAvailableColumnSpec(kSpec);
    views::NameListCommands(*this);
    AddViewCommand(kCmdCopySelectedKeywords, QStringLiteral("Selected Keywords"));
    AddViewCommand(kCmdCopyAllKeywords, QStringLiteral("All Keywords"));
    AddViewCommand(kCmdCopySelectedToMyKeywords, QStringLiteral("Copy Selected Keywords"));
    AddViewCommand(kCmdCopyAllToMyKeywords, QStringLiteral("Copy All Keywords"));
    // kCmdLookupSuggestion is a second command for the same lookup, without a shortcut.
    AddViewCommand(kCmdLookupSelected, QStringLiteral("&Lookup Selected"), QKeySequence(Qt::Key_Return));
    AddViewCommand(kCmdLookupSuggestion, QStringLiteral("Lookup Selected"));
    AddViewCommand(kCmdQueueForLookup, QStringLiteral("&Queue For Lookup"), QKeySequence(Qt::Key_Insert));
    connect(Command(kCmdCopySelectedKeywords), &QAction::triggered, this,
            [this] { CopySelectedRows(kKeyword); });
    connect(Command(kCmdCopyAllKeywords), &QAction::triggered, this, [this] { CopyAllRows(kKeyword); });
    // Nothing is emitted when there are no keywords to copy.
    const auto toList = [this](bool selected) {
        const QStringList keywords = Keywords(selected);
        if (!keywords.isEmpty())
            Q_EMIT CopyToKeywordList(keywords);
    };
    connect(Command(kCmdCopySelectedToMyKeywords), &QAction::triggered, this, [toList] { toList(true); });
    connect(Command(kCmdCopyAllToMyKeywords), &QAction::triggered, this, [toList] { toList(false); });
    connect(Command(kCmdLookupSelected), &QAction::triggered, this, &CKwSuggestionView::LookupSelected);
    connect(Command(kCmdLookupSuggestion), &QAction::triggered, this, &CKwSuggestionView::LookupSelected);
    // A double-click acts like the command; LookupSelected does nothing unless exactly one row is
    // selected.
    connect(this, &CXTListBase::rowDoubleClicked, this, &CKwSuggestionView::LookupSelected);
    connect(Command(kCmdQueueForLookup), &QAction::triggered, this, [this] {
        // Each selected keyword is requested with false, while LookupSelected passes true for its
        // single keyword.
        for (const QString& keyword : Keywords(true))
            Q_EMIT LookupRequested(keyword, false);
    });
    // The enabled state of the commands follows every selection change.
    connect(this, &CXTListBase::selectionNotice, this, &CKwSuggestionView::UpdateCommands);

    QMenu* copy = views::CopyMenu(*this, {Command(kCmdCopySelectedKeywords), Command(kCmdCopyAllKeywords)});
    auto* lists = new QMenu(QStringLiteral("Copy To My Keywords"), this);
    lists->addActions({Command(kCmdCopySelectedToMyKeywords), Command(kCmdCopyAllToMyKeywords)});
    // Delete, select and open-in-browser are the list's own actions (Action); the rest are the
    // view's commands.
    SetContextMenuActions({copy->menuAction(), lists->menuAction(), views::Separator(this),
                           Command(kCmdLookupSelected), Command(kCmdQueueForLookup), views::Separator(this),
                           Action(kListCmdDeleteSelected), views::Separator(this), Action(kListCmdSelectAll),
                           Action(kListCmdUnselectAll), Action(kListCmdInvertSelection),
                           views::Separator(this), Action(kListCmdOpenInBrowser)});

    // The table is the document's member for the program's life: bound once, counted again on
    // every change.
    BindTable(&m_document.m_searchResults.m_suggestionTable);
    connect(&document, &CKelpieDoc::ResultsChanged, this, [this] {
        if (!m_deleting)
            RefreshFromDocument();
    });
    connect(this, &CXTListViewEx::rowsDeleted, this, [this] {
        // The rollback resets m_deleting when the lambda returns, so this view skips only the
        // refresh raised by its own emission.
        const QScopedValueRollback<bool> deleting(m_deleting, true);
        Q_EMIT m_document.ResultsChanged();
    });
    connect(&document, &CKelpieDoc::ProjectRead, this, &CKwSuggestionView::RestoreSelection);
    UpdateCommands();
}

void CKwSuggestionView::RefreshFromDocument()
{
    UpdateFromDocument();
    UpdateCommands();
}

QStringList CKwSuggestionView::Keywords(bool selectedOnly) const
{
    const CGenericTableData& table = m_document.m_searchResults.m_suggestionTable;
    QStringList keywords;
    if (selectedOnly) {
        // Selected row numbers index the table directly, so the list's rows must match the
        // table's.
        for (int row : SelectedRows())
            keywords.append(table.GetText(row, kKeyword));
    } else {
        // RowCount is the list's own count, which can lag behind the table until the next refresh.
        for (int row = 0; row < RowCount(); ++row)
            keywords.append(table.GetText(row, kKeyword));
    }
    return keywords;
}

void CKwSuggestionView::LookupSelected()
{
    // With no selected row, or several, nothing happens.
    if (SelectedCount() == 1)
        Q_EMIT LookupRequested(Keywords(true).constFirst(), true);
}

void CKwSuggestionView::UpdateCommands()
{
    const bool selected = SelectedCount() > 0;
    const bool rows = RowCount() > 0;
    for (int id : {kCmdLookupSelected, kCmdLookupSuggestion, kCmdQueueForLookup, kCmdCopySelectedKeywords,
                   kCmdCopySelectedToMyKeywords})
        Command(id)->setEnabled(selected);
    Command(kCmdCopyAllKeywords)->setEnabled(rows);
    Command(kCmdCopyAllToMyKeywords)->setEnabled(rows);
}

void CKwSuggestionView::RestoreSelection()
{
    // InitialUpdate selects the stored row, which reaches OnSelectionChanged; the flag keeps that
    // from counting as the user's pick.
    m_restoring = true;
    InitialUpdate();
    m_restoring = false;
}

void CKwSuggestionView::OnSelectionChanged(int firstSelectedRow)
{
    // Only the user's own pick goes into the box.
    if (!m_restoring && firstSelectedRow >= 0 && SelectedCount() == 1)
        Q_EMIT QueryTextChosen(Keywords(true).constFirst());
}

void CKwSuggestionView::ResetRowCount()
{
    // The base resets the row count first, so the enabled states follow the new count.
    CXTListViewEx::ResetRowCount();
    UpdateCommands();
}
