#pragma once

#include "gui/views/ResultListView.h"

class CKelpieDoc;

// The tracked sites with their popularity figures. Selecting one makes it the table's current
// URL; the look-up commands hand the selected addresses to the frame's site look-ups.
class CSitePopView : public CResultListView
{
    Q_OBJECT
public:
    CSitePopView(CProfile& profile, CKelpieDoc& document, QWidget* parent = nullptr);
    // The row of an address (exact text, then without one trailing "/"), selected and shown.
    bool SelectUrl(const QString& url);

Q_SIGNALS:
    // All site look-ups of each address (the site is added when missing).
    void SiteLookupsRequested(const QStringList& urls);
    // Some look-up kinds of each address, in order.
    void SiteKindsRequested(const QStringList& urls, const QStringList& kinds);

protected:
    void FillMenu(QMenu* menu) override;
    void UpdateCommands() override;
    void OnSelectionChanged() override;
    QStringList SelectedAddresses() const;

    CKelpieDoc& m_document;

private:
    void OnDocumentUpdated(QObject* sender, qint64 hint, QObject* hintObject);
};

// The site popularity view of the "Site/Link Pop" page: selecting a site also loads its own page's
// phrases and link marks into the document for the page view below.
class CMySitePopView : public CSitePopView
{
    Q_OBJECT
public:
    CMySitePopView(CProfile& profile, CKelpieDoc& document, QWidget* parent = nullptr);

protected:
    void OnSelectionChanged() override;
};
