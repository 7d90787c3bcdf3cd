#pragma once

#include <QWidget>

class CHistoryChart;
class CKelpieDoc;
class CProjectHistory;
class CTextRowsModel;
class QComboBox;
class QLabel;
class QTableView;

// The history of the current keyword for one site: a line per engine over every kept look-up
// (position 1 at the top, zoomed to the data, gaps where a look-up was blocked or failed) above
// the look-ups as rows. The site is the one chosen in its box, else the top result's.
class CPositionHistoryView : public QWidget
{
    Q_OBJECT
public:
    explicit CPositionHistoryView(CKelpieDoc& document, QWidget* parent = nullptr);

    void SetHistory(CProjectHistory* history);
    // Reads the keyword's series again (the box keeps a site the user chose).
    void Reload();
    // Shows a site's series.
    void SetSite(const QString& site);
    QString Site() const { return m_site; }
    QString Keyword() const { return m_keyword; }
    QComboBox* SiteBox() const { return m_siteBox; }
    CHistoryChart* Chart() const { return m_chart; }
    CTextRowsModel* Rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList HostsOfKeyword() const;
    void ReadSeries();

    CKelpieDoc& m_document;
    CProjectHistory* m_history = nullptr;
    QString m_keyword;
    QString m_site;
    bool m_siteChosen = false; // by the user: kept when the keyword changes
    QLabel* m_caption = nullptr;
    QComboBox* m_siteBox = nullptr;
    CHistoryChart* m_chart = nullptr;
    CTextRowsModel* m_rows = nullptr;
    QTableView* m_table = nullptr;
};
