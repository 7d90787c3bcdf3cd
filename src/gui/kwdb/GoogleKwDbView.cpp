/*
 * Specializes the database list for the main window by adding two things: copying the keywords of
 * all or selected rows into one of the document's keyword lists, and a disabled extra item in the
 * export menu.
 */
#include "gui/kwdb/GoogleKwDbView.h"

#include "core/app/CommandId.h"
#include "core/app/FrameUi.h"
#include "core/app/KelpieDoc.h"
#include "core/app/KeywordListAppender.h"
#include "core/app/ResearchViews.h"
#include "core/keywords/KeywordDialogSettings.h"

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
    // With no rows, the user is never asked to pick a list.
    if (rows.isEmpty())
        return 0;
    const std::optional<int> chosen =
        m_ui.ChooseFromList(app::kCopyToListTitle, app::kCopyToListPrompt, keywords::KeywordListNames());
    // A cancelled choice, or an index outside the document's keyword lists, copies nothing.
    if (!chosen || *chosen < 0 || *chosen >= int(m_document.m_keywordLists.size()))
        return 0;
    CKeywordListAppender appender(m_document, *chosen);
    // On a cancelled read, 0 is returned without calling Finish.
    if (!ReadKeywords(rows, [&appender](const QString& keyword) { appender.Add(keyword); }))
        return 0;
    return int(appender.Finish());
}

void CGoogleKwDbView::AddExportItems(QMenu* menu)
{
    // The competition wizard is not part of this program: the item shows, disabled.
    QAction* wizard = menu->addAction(QStringLiteral("To Competition Wizard"));
    wizard->setEnabled(false);
    // When the menu hangs under a parent menu, that parent is given an object name.
    if (QMenu* top = qobject_cast<QMenu*>(menu->parent()))
        top->setObjectName(QStringLiteral("menu155"));
}
