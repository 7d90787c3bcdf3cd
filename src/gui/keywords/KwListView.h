#pragma once

#include "gui/keywords/StringListView.h"

class CKelpieDoc;

// One of the project's five keyword lists: the last letter of its name ("My Keyword List-A" to
// "-E") chooses the document's list it shows.
class CKwListView : public CStringListView
{
    Q_OBJECT
public:
    CKwListView(CKelpieDoc& document, CProfile& profile, IFrameUi& ui, const QString& name,
                QWidget* parent = nullptr);

    CUndoStringArray* GetListAt(int index) override;
    void CommitChange(bool takeSnapshot) override;
    void OtherListChanged(int index) override;

private:
    CKelpieDoc& m_document;
    int m_listIndex;
    // The view refreshed itself already.
    bool m_committing = false;
};
