#pragma once

#include "core/kwdb/MonthlyVolumes.h"

#include <QWidget>

// The monthly search volumes of the selected keywords: one line per keyword over the months in
// order, a legend of the keywords, drawn with QPainter. It keeps only the few values it plots.
class CKwDbChart : public QWidget
{
    Q_OBJECT
public:
    explicit CKwDbChart(QWidget* parent = nullptr);

    void SetVolumes(kwdb::MonthlyVolumes volumes, int selectedCount);
    const kwdb::MonthlyVolumes& Volumes() const { return m_volumes; }
    // The chart as a picture of the given size (for saving).
    QImage Render(const QSize& size) const;
    static QColor SeriesColour(int index);
    // The value axis' labels, all in one notation ("2.5k" beside "10k", never "5,000").
    QStringList AxisLabels() const;
    // The legend's rows in a height: the keywords that fit, the last row "+ N more" when not all do.
    QStringList LegendTexts(int height, int lineHeight) const;

    QSize sizeHint() const override { return {600, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Draw(QPainter& painter, const QRect& area) const;

    kwdb::MonthlyVolumes m_volumes;
    int m_selectedCount = 0;
};
