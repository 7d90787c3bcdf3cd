#pragma once

#include <QSplitter>

class CKelpieDoc;
class CPageKeywordsView;
class CPageLinksView;
class CProfile;
class IFrameUi;

// Below the site list of "Site/Link Pop": the selected site's page phrases beside its links.
class COwnSitePageView : public QSplitter
{
    Q_OBJECT
public:
    COwnSitePageView(CProfile& profile, CKelpieDoc& document, QWidget* parent = nullptr);
    CPageKeywordsView* KeywordList() const { return m_keywords; }
    CPageLinksView* LinkList() const { return m_links; }
    void SetFrameUi(IFrameUi* ui);

private:
    CPageKeywordsView* m_keywords;
    CPageLinksView* m_links;
};
