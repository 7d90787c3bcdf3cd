#pragma once

#include "gui/views/ResultListView.h"

#include <QAbstractTableModel>
#include <QSplitter>

class CKelpieDoc;

// The phrases of the selected site's own page, one row per phrase with its count, most
// frequent first in the view's order of the stored lines ("012*Red Shoes").
class CPageKeywordModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CPageKeywordModel(const QStringList& lines, QObject* parent = nullptr);
    void Reload();
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QStringList& m_lines;
    int m_rows = 0;
};

// The links of the selected site's own page with their marks ("Y", "N", "P", "U", "E [...]", each
// with " [Ext]" for another host).
class CPageLinksView : public CResultListView
{
    Q_OBJECT
public:
    CPageLinksView(CProfile& profile, CKelpieDoc& document, QWidget* parent = nullptr);

protected:
    void FillMenu(QMenu* menu) override;
    QString RowAddress(int row) const override;
};

// Below the site list of "Site/Link Pop": the selected site's page phrases beside its links.
class COwnSitePageView : public QSplitter
{
    Q_OBJECT
public:
    COwnSitePageView(CProfile& profile, CKelpieDoc& document, QWidget* parent = nullptr);
    QTableView* KeywordList() const { return m_keywords; }
    CPageLinksView* LinkList() const { return m_links; }

Q_SIGNALS:
    void CopyText(const QString& text);
    void OpenUrlRequested(const QString& url);

private:
    CKelpieDoc& m_document;
    CPageKeywordModel* m_keywordModel;
    QTableView* m_keywords;
    CPageLinksView* m_links;
};
