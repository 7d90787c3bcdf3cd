#pragma once

#include <QString>
#include <QStringList>

// Readers of Google result pages: fixed marker searches, tried in a fixed order. The result list
// readers fill three parallel lists (addresses, titles, snippets) in page order.

// Empties the lists first; falls back to the older page form when no item marker occurs.
int ParseGoogleResults(const QString& page, QStringList& urls, QStringList& titles, QStringList& snippets);
// The older page form ("<p><a href=\"/url?" items). Empties the lists first.
int ParseGoogleBasicResults(const QString& page, QStringList& urls, QStringList& titles,
                            QStringList& snippets);
// The number of results Google reports; 0 when none is found.
qint64 ParseGoogleResultCount(const QString& page);
