#include "gui/views/KwSuggestionView.h"

#include "core/app/KelpieDoc.h"
#include "core/lists/ListCommands.h"
#include "gui/views/ViewMenus.h"

#include <QAction>
#include <QMenu>

namespace {
const QString kKeyword = QStringLiteral("Keyword");
const QString kSpec = QStringLiteral("Rank:w80f,Keyword:w250");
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
    AddViewCommand(2240, QStringLiteral("Selected Keywords"));
    AddViewCommand(2241, QStringLiteral("All Keywords"));
    AddViewCommand(32776, QStringLiteral("Copy Selected Keywords"));
    AddViewCommand(32777, QStringLiteral("Copy All Keywords"));
    AddViewCommand(1460, QStringLiteral("&Lookup Selected"), QKeySequence(Qt::Key_Return));
    AddViewCommand(32775, QStringLiteral("Lookup Selected"));
    AddViewCommand(32801, QStringLiteral("&Queue For Lookup"), QKeySequence(Qt::Key_Insert));
    connect(Command(2240), &QAction::triggered, this, [this] { CopySelectedRows(kKeyword); });
    connect(Command(2241), &QAction::triggered, this, [this] { CopyAllRows(kKeyword); });
    const auto toList = [this](bool selected) {
        const QStringList keywords = Keywords(selected);
        if (!keywords.isEmpty())
            Q_EMIT CopyToKeywordList(keywords);
    };
    connect(Command(32776), &QAction::triggered, this, [toList] { toList(true); });
    connect(Command(32777), &QAction::triggered, this, [toList] { toList(false); });
    connect(Command(1460), &QAction::triggered, this, &CKwSuggestionView::LookupSelected);
    connect(Command(32775), &QAction::triggered, this, &CKwSuggestionView::LookupSelected);
    connect(this, &CXTListBase::rowDoubleClicked, this, &CKwSuggestionView::LookupSelected);
    connect(Command(32801), &QAction::triggered, this, [this] {
        for (const QString& keyword : Keywords(true))
            Q_EMIT LookupRequested(keyword, false);
    });
    connect(this, &CXTListBase::selectionNotice, this, &CKwSuggestionView::UpdateCommands);

    QMenu* copy = views::CopyMenu(*this, {Command(2240), Command(2241)});
    auto* lists = new QMenu(QStringLiteral("Copy To My Keywords"), this);
    lists->addActions({Command(32776), Command(32777)});
    SetContextMenuActions({copy->menuAction(), lists->menuAction(), views::Separator(this), Command(1460),
                           Command(32801), views::Separator(this), Action(kListCmdDeleteSelected),
                           views::Separator(this), Action(kListCmdSelectAll), Action(kListCmdUnselectAll),
                           Action(kListCmdInvertSelection), views::Separator(this),
                           Action(kListCmdOpenInBrowser)});

    // The table is the document's member for the program's life: bound once, counted again on
    // every change.
    BindTable(&m_document.m_searchResults.m_suggestionTable);
    connect(&document, &CBrickyardDoc::Updated, this, [this](QObject* sender) {
        if (sender != this)
            RefreshFromDocument();
    });
    connect(&document, &CBrickyardDoc::ProjectRead, this, &CKwSuggestionView::RestoreSelection);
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
        for (int row : SelectedRows())
            keywords.append(table.GetText(row, kKeyword));
    } else {
        for (int row = 0; row < RowCount(); ++row)
            keywords.append(table.GetText(row, kKeyword));
    }
    return keywords;
}

void CKwSuggestionView::LookupSelected()
{
    if (SelectedCount() == 1)
        Q_EMIT LookupRequested(Keywords(true).constFirst(), true);
}

void CKwSuggestionView::UpdateCommands()
{
    const bool selected = SelectedCount() > 0;
    const bool rows = RowCount() > 0;
    for (int id : {1460, 32775, 32801, 2240, 32776})
        Command(id)->setEnabled(selected);
    Command(2241)->setEnabled(rows);
    Command(32777)->setEnabled(rows);
}

void CKwSuggestionView::RestoreSelection()
{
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
    CXTListViewEx::ResetRowCount();
    UpdateCommands();
}
