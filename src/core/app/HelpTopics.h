#pragma once

#include <QString>

namespace app {

// The help texts: one topics text of blocks "[[Key]]", an HTML fragment and "[[end]]".

inline const QString kHelpNotAvailable = QStringLiteral("<p>Help Not Available for this Topic</p>");
inline const QString kHelpTopicsResource = QStringLiteral(":/help/topics.txt");
inline const QString kHelpStyleResource = QStringLiteral(":/help/help.css");

// The fragment of the first block of the key (case matters; an empty key asks for "[[na]]"),
// cut before the next "[[end]]" and trimmed of "<", ">", "-" and "!"; the not-available text
// when the key is missing. found tells which.
QString HelpTopicBody(const QString& topics, const QString& key, bool* found = nullptr);

// The text of a resource (UTF-8), trimmed; empty when it is missing.
QString LoadHelpResource(const QString& path);

} // namespace app
