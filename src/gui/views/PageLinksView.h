#pragma once

#include "gui/lists/XTListViewEx.h"

class CKelpieDoc;

// The links of the selected site's own page with their marks ("Y", "N", "P", "U", "E [...]", each
// with " [Ext]" for another host).
class CPageLinksView : public CXTListViewEx
{
    Q_OBJECT
public:
    CPageLinksView(CProfile& profile, CKelpieDoc& document, QWidget* parent = nullptr);
};
