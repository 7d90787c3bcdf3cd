/*
 * Splits the own-page area horizontally: the page's phrase list on the left and its link list on
 * the right. SetFrameUi forwards the frame to both.
 */
#include "gui/views/OwnSitePageView.h"

#include "gui/views/PageKeywordsView.h"
#include "gui/views/PageLinksView.h"

COwnSitePageView::COwnSitePageView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), m_keywords(new CPageKeywordsView(profile, document, this)),
      m_links(new CPageLinksView(profile, document, this))
{
    setObjectName(QStringLiteral("ownSitePageView"));
    addWidget(m_keywords);
    addWidget(m_links);
    // The ratio is 1:2, so the links list gets two thirds of any extra width.
    setStretchFactor(0, 1);
    setStretchFactor(1, 2);
}

void COwnSitePageView::SetFrameUi(IFrameUi* ui)
{
    m_keywords->SetFrameUi(ui);
    m_links->SetFrameUi(ui);
}
