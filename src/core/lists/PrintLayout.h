#pragma once

// How a list's rows are laid out on printed pages, from its look on screen: one line per row.
struct PrintLayout
{
    int horizontalScale = 1;
    int verticalScale = 1;
    int left = 0; // printable rectangle, in scaled units
    int right = 0;
    int top = 0;
    int bottom = 0;
    int lineHeight = 0;
    int rowsPerPage = 1;
    int pageCount = 1;
};

struct PrintMetrics
{
    int printerWidth = 0; // pixels
    int printerHeight = 0;
    int printerDpiY = 0;
    int screenDpiY = 0;
    int rowWidth = 0; // the first row on screen
    int rowHeight = 0;
    int averageCharWidth = 0; // of the list's font
    int rowCount = 0;
};

namespace lists {

// Horizontal scale = printer width / (row width + 6 average characters), vertical scale = printer
// dpi / screen dpi; the printable rectangle runs from 2 characters to the scaled width less 4
// characters; rows per page = printer height / (line height x vertical scale) - 8. Scales and rows
// per page are at least 1, and the pages are just enough for the rows (at least one).
PrintLayout ComputePrintLayout(const PrintMetrics& metrics);

} // namespace lists
