/*
 * Builds one tab per keyword list name, each a CKwListView over the same document, profile and
 * frame UI, all with one shared badge icon. The tab widget's StateChanged means that the current
 * tab's state changed: either its view reported a change or another tab was selected.
 */
#include "gui/keywords/KwListTabView.h"

#include "core/keywords/KeywordDialogSettings.h"
#include "gui/keywords/KwListView.h"
#include "gui/widgets/CommandIcons.h"

CKwListTabView::CKwListTabView(CKelpieDoc& document, CProfile& profile, IFrameUi& ui, QWidget* parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("kwListTabView"));
    setDocumentMode(true);
    const QIcon icon = BadgeIcon(QStringLiteral("K"), QColor(0x2f, 0x7d, 0x4a));
    for (const QString& name : keywords::KeywordListNames()) {
        auto* view = new CKwListView(document, profile, ui, name, this);
        addTab(view, icon, name);
        m_views.append(view);
        connect(view, &CStringListView::StateChanged, this, [this, view] {
            // Background tabs stay silent, so listeners only hear about the view that the keyword
            // commands act on.
            if (view == CurrentListView())
                Q_EMIT StateChanged();
        });
    }
    connect(this, &QTabWidget::currentChanged, this, &CKwListTabView::StateChanged);
}

CKwListView* CKwListTabView::CurrentListView() const
{
    return qobject_cast<CKwListView*>(currentWidget());
}

void CKwListTabView::SetContextMenu(QMenu* menu)
{
    for (CKwListView* view : m_views)
        view->SetContextMenu(menu);
}
