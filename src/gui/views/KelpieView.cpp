/*
 * Builds a multi-tab view with one tab, "Keywords", holding a suggestion view it creates as its
 * child.
 */
#include "gui/views/KelpieView.h"

#include "gui/views/KwSuggestionView.h"

CKelpieView::CKelpieView(CProfile& profile, CKelpieDoc& document, QWidget* parent)
    : CMultiTabView(parent), m_suggestions(new CKwSuggestionView(profile, document, this))
{
    setObjectName(QStringLiteral("kelpieView"));
    AddTabView(m_suggestions, QStringLiteral("Keywords"));
}
