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

    // Asks for one of the lists A to E, then reads the keywords of all or the selected rows (with
    // a progress window when that takes a while) and appends them to it as one undo step; the
    // number of keywords appended (0 when cancelled).
    int CopyToKeywordList(bool all) override;

protected:
    void AddExportItems(QMenu* menu) override;

private:
    CKelpieDoc& m_document;
};
