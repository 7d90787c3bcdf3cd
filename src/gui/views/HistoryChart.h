#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

// One line of a history chart: a value per time; a point without a value is a gap (a blocked or
// failed look-up); a point marked absent is drawn as a cross on the bottom edge (not ranked).
struct ChartPoint
{
    QDateTime at;
    std::optional<double> value;
    bool absent = false;
};

struct ChartLine
{
    QString name;
    QList<ChartPoint> points; // in time order
};

// Lines over time drawn with QPainter, zoomed to the values they hold. Positions run downwards
// (1 at the top) when the axis is reversed; shares show as percentages.
class CHistoryChart : public QWidget
{
    Q_OBJECT
public:
    enum class Axis
    {
        Positions, // reversed, whole numbers
        Share,     // 0..1 shown as percent
    };

    explicit CHistoryChart(Axis axis, QWidget* parent = nullptr);

    void SetLines(QList<ChartLine> lines, const QString& emptyText);
    const QList<ChartLine>& Lines() const { return m_lines; }
    // The value range the axis shows (after zooming to the data): top and bottom values.
    std::pair<double, double> AxisRange() const;
    static QColor LineColour(const QString& name);

    QSize sizeHint() const override { return {640, 260}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Axis m_axis;
    QList<ChartLine> m_lines;
    QString m_emptyText;
};
