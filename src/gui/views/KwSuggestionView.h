#pragma once

#include "gui/views/ResultListView.h"

class CKelpieDoc;

// The keyword suggestions of the current keyword (its "Rank" and "Keyword"). Picking one puts it
// into the base keyword box; looking it up makes it the current keyword.
class CKwSuggestionView : public CResultListView
{
    Q_OBJECT
public:
    CKwSuggestionView(CProfile& profile, CKelpieDoc& document, QWidget* parent = nullptr);

Q_SIGNALS:
    void QueryTextChosen(const QString& keyword);
    // The competition look-up of a keyword; with makeCurrent it becomes the current keyword.
    void LookupRequested(const QString& keyword, bool makeCurrent);
    void CopyToKeywordList(const QStringList& keywords);

protected:
    void FillMenu(QMenu* menu) override;
    QString RowAddress(int row) const override;
    void UpdateCommands() override;
    void OnSelectionChanged() override;

private:
    void Rebind();

    CKelpieDoc& m_document;
};
