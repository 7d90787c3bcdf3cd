#pragma once

#include "gui/lists/ListItemDelegate.h"

#include <functional>

struct SiteTrend;

// Paints the "Trend" column of a result list as a sparkline of the row's recent positions (1 at
// the top, zoomed to the row's own range; a blocked or failed look-up breaks the line, "not
// ranked" is a tick on the bottom edge); every other column as the list's delegate does. It draws
// from the trend its list keeps for the row and never reads the history itself.
class CTrendDelegate : public CListItemDelegate
{
    Q_OBJECT
public:
    CTrendDelegate(CXTListBase& list, std::function<const SiteTrend*(int row)> trendOf);

    static inline const QString kColumn = QStringLiteral("Trend");

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The sparkline alone, in a rectangle.
    static void PaintSparkline(QPainter& painter, const QRectF& area, const QList<int>& points,
                               const QColor& colour);

private:
    CXTListBase& m_list;
    std::function<const SiteTrend*(int row)> m_trendOf;
};
