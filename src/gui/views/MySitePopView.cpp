#include "gui/views/MySitePopView.h"

#include "core/app/KelpieDoc.h"
#include "core/app/ResearchViews.h"

CMySitePopView::CMySitePopView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : CSitePopView(profile, document, parent)
{
    setObjectName(QStringLiteral("mySitePopView"));
}

void CMySitePopView::OnSelectionChanged(int)
{
    if (app::SelectOwnSite(m_document, SelectedUrl()))
        m_document.UpdateAllViews(this);
}
