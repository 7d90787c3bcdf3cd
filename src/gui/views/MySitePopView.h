#pragma once

#include "gui/views/SitePopView.h"

// The site popularity view of the "Site/Link Pop" page: selecting a site also loads its own page's
// phrases and link marks into the document for the page view below.
class CMySitePopView : public CSitePopView
{
    Q_OBJECT
public:
    CMySitePopView(CProfile& profile, CKelpieDoc& document, QWidget* parent = nullptr);

protected:
    void OnSelectionChanged(int firstSelectedRow) override;
};
