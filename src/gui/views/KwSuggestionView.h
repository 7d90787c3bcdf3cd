#pragma once

#include "gui/lists/XTListViewEx.h"

class CKelpieDoc;

// The keyword suggestions of the current keyword (its "Rank" and "Keyword"). Picking one puts it
// into the base keyword box; looking it up makes it the current keyword.
class CKwSuggestionView : public CXTListViewEx
{
    Q_OBJECT
public:
    CKwSuggestionView(CProfile& profile, CKelpieDoc& document, QWidget* parent = nullptr);

    // The view's own commands (look-ups, keyword copies); the list's are under Action.
    // The keywords of the selected rows (increasing row order) or of all rows.
    QStringList Keywords(bool selectedOnly) const;
    void RefreshFromDocument() override;
    void ResetRowCount() override;
    // The first update after a project was read: the row picked last is selected again, and the
    // base keyword box keeps the user's keyword.
    void RestoreSelection();

Q_SIGNALS:
    void QueryTextChosen(const QString& keyword);
    // The competition look-up of a keyword; with makeCurrent it becomes the current keyword.
    void LookupRequested(const QString& keyword, bool makeCurrent);
    void CopyToKeywordList(const QStringList& keywords);

protected:
    void OnSelectionChanged(int firstSelectedRow) override;

private:
    void UpdateCommands();
    void LookupSelected();

    CKelpieDoc& m_document;
    bool m_restoring = false;
    // Rows this view deleted are gone from it already.
    bool m_deleting = false;
};
