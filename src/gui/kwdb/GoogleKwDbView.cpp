#include "gui/kwdb/GoogleKwDbView.h"

#include "core/app/CommandId.h"
#include "core/app/FrameUi.h"
#include "core/app/KelpieDoc.h"

#include <QMenu>

CGoogleKwDbView::CGoogleKwDbView(CKwDatabase& db, CKelpieDoc& document, CProfile& profile, IFrameUi& ui,
                                 QWidget* parent)
    : CGoogleCSVDbView(db, profile, ui, parent), m_document(document)
{
    SetEmptyText(tr("No keywords to show.\nImport keyword planner exports with Import CSV or Import Folder, "
                    "or change the filter."));
}

int CGoogleKwDbView::CopyToKeywordList(bool all)
{
    // The list is chosen first: reading a large database takes a while, with its progress window.
    const QList<qint64> rows = all ? AllRows() : SelectedRowsUpTo(-1);
    if (rows.isEmpty())
        return 0;
    QStringList entries;
    for (const char letter : {'A', 'B', 'C', 'D', 'E'})
        entries.append(QStringLiteral("My Keyword List-") + QChar::fromLatin1(letter));
    const std::optional<int> chosen =
        m_ui.ChooseFromList(QStringLiteral("Export to another list"),
                            QStringLiteral("Please select the list to copy to."), entries);
    if (!chosen || *chosen < 0 || *chosen >= int(m_document.m_keywordLists.size()))
        return 0;
    const std::optional<QStringList> keywords = ReadKeywords(rows);
    if (!keywords || keywords->isEmpty())
        return 0;
    CUndoStringArray& list = m_document.m_keywordLists[size_t(*chosen)];
    // The state before is kept too, so that the copy is one step to undo even in a list that
    // has no history yet.
    if (list.SnapshotCount() == 0)
        list.SaveSnapshot();
    for (const QString& keyword : *keywords)
        list.Add(keyword);
    list.SaveSnapshot();
    m_document.SetModifiedFlag(true);
    m_document.UpdateAllViews(this);
    return int(keywords->size());
}

void CGoogleKwDbView::AddExportItems(QMenu* menu)
{
    // The competition wizard is not part of this program: the item shows, disabled.
    QAction* wizard = menu->addAction(QStringLiteral("To Competition Wizard"));
    wizard->setEnabled(false);
    if (QMenu* top = qobject_cast<QMenu*>(menu->parent()))
        top->setObjectName(QStringLiteral("menu155"));
}
