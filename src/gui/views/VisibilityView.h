#pragma once

#include "core/history/Visibility.h"

#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>

class CHistoryChart;
class CKelpieDoc;
class CKwDatabase;
class CProfile;
class CProjectHistory;
class CTextRowsModel;
class QComboBox;
class QLabel;

// A site's visibility over the project's keywords per date and engine, weighted by the keyword
// database's volumes (as "research visibility" computes it): a line per engine above the rows.
// Keywords the database has no volume for are counted and named, never left out silently.
class CVisibilityView : public QWidget
{
    Q_OBJECT
public:
    CVisibilityView(CProfile& profile, CKelpieDoc& document, CKwDatabase& database,
                    QWidget* parent = nullptr);
    ~CVisibilityView() override;

    void SetHistory(CProjectHistory* history);
    // Reads the history again for the site in the box (the project's own site, else the current
    // keyword's top result, when the box is empty).
    void Reload();
    void SetSite(const QString& site);
    QString Site() const { return m_site; }
    QComboBox* SiteBox() const { return m_siteBox; }
    CHistoryChart* Chart() const { return m_chart; }
    CTextRowsModel* Rows() const { return m_rows; }
    QLabel* NoVolumeLabel() const { return m_noVolume; }
    // The history is being read for the site; the rows and the chart follow.
    bool IsReading() const { return m_reading; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Read();
    void Show(const std::optional<CVisibility>& visibility);

    CProfile& m_profile;
    CKelpieDoc& m_document;
    CKwDatabase& m_database;
    CProjectHistory* m_history = nullptr;
    QString m_site;
    QComboBox* m_siteBox = nullptr;
    CHistoryChart* m_chart = nullptr;
    CTextRowsModel* m_rows = nullptr;
    QLabel* m_noVolume = nullptr;
    // The read wanted last, shared with the reading threads.
    std::shared_ptr<std::atomic<quint64>> m_generation = std::make_shared<std::atomic<quint64>>(0);
    bool m_reading = false;
};
