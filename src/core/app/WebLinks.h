#pragma once

#include <QString>

namespace app {

// The addresses of the maker's pages: one base address with the page word, the source, the
// partner and the version (its prefix and the build date as MMddyyyy).
inline const QString kProductName = QStringLiteral("Fernbrook");

QString WebLinkUrl(const QString& pageWord);
// The page word of a link command (2112 "home", 2113 "extras", 2114 "docs", 2115 "update",
// 2352 "tools", 2279 to 2282 "share", "social", "follow", "feed"); empty for other commands.
QString PageWordOfCommand(int command);

} // namespace app
