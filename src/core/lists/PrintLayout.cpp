#include "core/lists/PrintLayout.h"

#include <algorithm>

namespace lists {

PrintLayout ComputePrintLayout(const PrintMetrics& m)
{
    PrintLayout layout;
    const int a = std::max(1, m.averageCharWidth);
    // A printer narrower than the row, or coarser than the screen, must not divide by zero.
    layout.horizontalScale = std::max(1, m.printerWidth / std::max(1, m.rowWidth + 6 * a));
    layout.verticalScale = std::max(1, m.printerDpiY / std::max(1, m.screenDpiY));
    layout.left = 2 * a;
    layout.right = m.printerWidth / layout.horizontalScale - 4 * a;
    layout.top = 0;
    layout.bottom = m.printerHeight / layout.verticalScale;
    layout.lineHeight = std::max(1, m.rowHeight);
    layout.rowsPerPage = std::max(1, m.printerHeight / (layout.lineHeight * layout.verticalScale) - 8);
    // Whole pages only: an exact multiple of the page's rows adds no empty page.
    layout.pageCount = std::max(1, (m.rowCount + layout.rowsPerPage - 1) / layout.rowsPerPage);
    return layout;
}

} // namespace lists
