#pragma once

#include <QString>
#include <QStringList>

class IKwDbUi;

namespace kwdb {

// Expands a user's query text: line breaks and tabs to spaces, the renamed columns, the
// "{UITEXT:title|prompt}" fields (asked once through the UI, every field takes the one value),
// "[TODAY]" and one "[TODAY+n]" or "[TODAY-n]" kind as dates "yyyy/mm/dd". A cancelled prompt
// empties the text. Returns true when the result is not empty.
bool ExpandQueryTemplate(QString& text, IKwDbUi* ui);

// The same for the parts of one query: the prompt is asked once for all of them. False when it
// was cancelled.
bool ExpandQueryTemplates(QStringList& texts, IKwDbUi* ui);

} // namespace kwdb
