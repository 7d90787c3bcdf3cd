#include "gui/views/KwSuggestionView.h"

#include "core/app/KelpieDoc.h"
#include "core/app/ResearchKeyword.h"
#include "core/research/SearchUrls.h"
#include "gui/views/BoundTableModel.h"

#include <QAction>
#include <QMenu>

namespace {
const QString kKeyword = QStringLiteral("Keyword");
}

CKwSuggestionView::CKwSuggestionView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : CResultListView(profile, QStringLiteral("Keyword Suggestion View"),
                      QStringLiteral("Rank:w80f,Keyword:w250"), parent),
      m_document(document)
{
    setObjectName(QStringLiteral("keywordSuggestionView"));
    AddCommand(2240, QStringLiteral("Selected Keywords"));
    AddCommand(2241, QStringLiteral("All Keywords"));
    AddCommand(32776, QStringLiteral("Copy Selected Keywords"));
    AddCommand(32777, QStringLiteral("Copy All Keywords"));
    AddCommand(1460, QStringLiteral("&Lookup Selected"), QKeySequence(Qt::Key_Return));
    AddCommand(32801, QStringLiteral("&Queue For Lookup"), QKeySequence(Qt::Key_Insert));
    const auto copy = [this](bool selected) {
        Q_EMIT CopyText(ColumnTexts(kKeyword, selected).join(QStringLiteral("\r\n")) +
                        QStringLiteral("\r\n"));
    };
    connect(Command(2240), &QAction::triggered, this, [copy] { copy(true); });
    connect(Command(2241), &QAction::triggered, this, [copy] { copy(false); });
    const auto toList = [this](bool selected) {
        const QStringList keywords = ColumnTexts(kKeyword, selected);
        if (!keywords.isEmpty())
            Q_EMIT CopyToKeywordList(keywords);
    };
    connect(Command(32776), &QAction::triggered, this, [toList] { toList(true); });
    connect(Command(32777), &QAction::triggered, this, [toList] { toList(false); });
    connect(Command(1460), &QAction::triggered, this, [this] {
        const int row = SingleSelectedRow();
        if (row >= 0)
            Q_EMIT LookupRequested(Model()->Text(row, kKeyword), true);
    });
    connect(Command(32801), &QAction::triggered, this, [this] {
        for (const QString& keyword : ColumnTexts(kKeyword, true))
            Q_EMIT LookupRequested(keyword, false);
    });
    connect(&document, &CBrickyardDoc::Updated, this, [this](QObject* sender) {
        if (sender != this)
            Rebind();
    });
    Rebind();
}

void CKwSuggestionView::Rebind()
{
    Model()->Bind(&m_document.m_searchResults.m_suggestionTable);
}

void CKwSuggestionView::FillMenu(QMenu* menu)
{
    QMenu* copy = menu->addMenu(QStringLiteral("&Copy To Clipboard"));
    copy->addAction(Command(1455));
    copy->addAction(Command(1454));
    copy->addSeparator();
    copy->addAction(Command(2240));
    copy->addAction(Command(2241));
    QMenu* lists = menu->addMenu(QStringLiteral("Copy To My Keywords"));
    lists->addAction(Command(32776));
    lists->addAction(Command(32777));
    menu->addSeparator();
    menu->addAction(Command(1460));
    menu->addAction(Command(32801));
    menu->addSeparator();
    menu->addAction(Command(1459));
    menu->addSeparator();
    menu->addAction(Command(1456));
    menu->addAction(Command(1457));
    menu->addAction(Command(1458));
    menu->addSeparator();
    menu->addAction(Command(1453));
}

QString CKwSuggestionView::RowAddress(int row) const
{
    // A suggestion has no address of its own: its Google search opens instead.
    const QString keyword = Model()->Text(row, kKeyword);
    if (keyword.isEmpty())
        return {};
    return research::BuildBrowserSearchUrl(QStringLiteral("Google"), keyword,
                                           app::EffectiveRegion(m_document));
}

void CKwSuggestionView::UpdateCommands()
{
    CResultListView::UpdateCommands();
    const int selected = int(SelectedRows().size());
    Command(1460)->setEnabled(selected > 0);
    Command(32801)->setEnabled(selected > 0);
    Command(2240)->setEnabled(selected > 0);
    Command(32776)->setEnabled(selected > 0);
    Command(2241)->setEnabled(Model()->rowCount() > 0);
    Command(32777)->setEnabled(Model()->rowCount() > 0);
}

void CKwSuggestionView::OnSelectionChanged()
{
    const int row = SingleSelectedRow();
    if (row >= 0)
        Q_EMIT QueryTextChosen(Model()->Text(row, kKeyword));
}
