#pragma once

#include <QString>
#include <QStringList>

class CGenericTableData;

namespace lists {

// The columns a row's address is taken from, in the order they are tried.
QStringList TableAddressColumns();
QStringList ListAddressColumns();
// The columns a row's keyword is taken from.
QStringList KeywordColumns();

// The first non-empty of the row's address cells; none (empty) below 4 characters; "http://" in
// front when the text lacks it.
QString TableRowAddress(const CGenericTableData& table, int row);
// A list's own address text: "http://" in front when longer than 3 characters and lacking it.
QString CompleteAddress(const QString& text);

} // namespace lists
