#pragma once

#include "gui/views/MultiTabView.h"

class CKelpieDoc;
class CKwSuggestionView;
class CProfile;

// The project's main view: the tab "Keywords" with the keyword suggestions of the current keyword.
class CKelpieView : public CMultiTabView
{
    Q_OBJECT
public:
    CKelpieView(CProfile& profile, CKelpieDoc& document, QWidget* parent = nullptr);
    CKwSuggestionView* SuggestionView() const { return m_suggestions; }

private:
    CKwSuggestionView* m_suggestions;
};
