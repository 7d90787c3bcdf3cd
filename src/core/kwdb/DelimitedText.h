#pragma once

#include <QString>
#include <QStringList>

namespace kwdb {

// Splits one delimited line into fields. One count of quote characters runs over the whole line,
// so a separator inside an open quote stays in its field; a quoted field loses its enclosing
// quotes and every doubled double quote becomes one. A separator at the end of the line adds no
// empty field. Returns the number of fields.
int SplitDelimited(QStringList& fields, const QString& line, QChar separator, QChar quote);

// Makes the text safe as a CSV field: an empty text or one holding CR, LF, "," or a double quote
// is enclosed in double quotes with its double quotes doubled. True when the text changed.
bool QuoteCsvField(QString& text);

} // namespace kwdb
