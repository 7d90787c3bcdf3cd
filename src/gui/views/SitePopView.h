#pragma once

#include "gui/lists/XTListViewEx.h"

class CKelpieDoc;

// The tracked sites with their popularity figures. Selecting one makes it the table's current
// URL; the look-up commands hand the selected addresses to the frame's site look-ups.
class CSitePopView : public CXTListViewEx
{
    Q_OBJECT
public:
    CSitePopView(CProfile& profile, CKelpieDoc& document, QWidget* parent = nullptr);

    // The view's own commands (URL copies, look-ups); the list's are under Action.
    // The row of an address (exact text, then without one trailing "/"), selected alone and shown.
    bool SelectUrl(const QString& url);
    // The URL of the single selected row; empty when not exactly one row is selected.
    QString SelectedUrl() const;
    void RefreshFromDocument() override;
    void ResetRowCount() override;

Q_SIGNALS:
    // All site look-ups of each address (the site is added when missing).
    void SiteLookupsRequested(const QStringList& urls);
    // Some look-up kinds of each address, in order.
    void SiteKindsRequested(const QStringList& urls, const QStringList& kinds);

protected:
    void OnSelectionChanged(int firstSelectedRow) override;
    // "-1" in "Bing Links" reads "-"; an engine's links whose last look-up was blocked read
    // "blocked".
    QString AdjustCellText(int row, const QString& columnName, const QString& text) const override;
    QStringList SelectedAddresses() const;

    CKelpieDoc& m_document;
    // This view changed the sites (its selection, its deleted rows) and shows them already.
    bool m_changingSites = false;

private:
    void UpdateCommands();
    void OnSiteRowChanged(int row);
    void SelectOnly(int row);
};
