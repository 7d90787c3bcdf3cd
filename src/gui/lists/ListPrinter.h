#pragma once

#include <QString>

class CXTListBase;
class QPrinter;

namespace lists {

// Prints one line per row of the list, laid out from its look on screen: the title right-aligned
// at the top, the column headers from four lines down with a rule under them, the rows with a
// rule under each, and a footer rule with the page number on the left and the date on the right.
// Returns the number of pages; nothing is printed for a list without rows.
int PrintListRows(CXTListBase& list, QPrinter& printer, const QString& title);

} // namespace lists
