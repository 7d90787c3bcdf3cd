#pragma once

#include "gui/kwdb/GoogleCSVDbView.h"

class CKelpieDoc;

// The database view of the main window: it can pass keywords to the project's keyword lists.
class CGoogleKwDbView : public CGoogleCSVDbView
{
    Q_OBJECT
public:
    CGoogleKwDbView(CKwDatabase& db, CKelpieDoc& document, CProfile& profile, IFrameUi& ui,
                    QWidget* parent = nullptr);

    // Asks for one of the lists A to E and appends the keywords of all or the selected rows to it
    // as one undo step; the number of keywords collected.
    int CopyToKeywordList(bool all) override;

protected:
    void AddExportItems(QMenu* menu) override;

private:
    CKelpieDoc& m_document;
};
