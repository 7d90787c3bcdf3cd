#pragma once

#include <QString>
#include <QStringList>

// Readers of Yahoo and Bing result pages. Unlike the Google reader they append to the lists they
// are given; callers pass empty lists.

int ParseYahooResults(const QString& page, QStringList& urls, QStringList& titles, QStringList& snippets);
// The RSS items first, then the HTML result list.
int ParseBingResults(const QString& page, QStringList& urls, QStringList& titles, QStringList& snippets);
// Returns the number of items; every item is appended, whatever it holds.
int ParseBingRss(const QString& page, QStringList& urls, QStringList& titles, QStringList& snippets);
// The result count of a Bing link query: 0 when Bing reports no results, -1 when no count is found.
qint64 ParseBingLinkCount(const QString& page);
