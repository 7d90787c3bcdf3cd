/*
 * When a site row is selected, this site popularity view loads that site's own page data into the
 * document through app::SelectOwnSite.
 */
#include "gui/views/MySitePopView.h"

#include "core/app/KelpieDoc.h"
#include "core/app/ResearchViews.h"

#include <QScopedValueRollback>

CMySitePopView::CMySitePopView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : CSitePopView(profile, document, parent)
{
    setObjectName(QStringLiteral("mySitePopView"));
}

void CMySitePopView::OnSelectionChanged(int)
{
    // m_changingSites stays true while SelectOwnSite runs and goes back to its earlier value when
    // this method returns, even if it leaves early. The row argument is ignored; the URL comes
    // from SelectedUrl.
    const QScopedValueRollback<bool> changing(m_changingSites, true);
    app::SelectOwnSite(m_document, SelectedUrl());
}
