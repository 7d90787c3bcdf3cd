#pragma once

#include <QList>
#include <QString>

// One result of a result page, as its reader found it.
struct SearchResult
{
    QString url;
    QString title;
    QString snippet;

    bool operator==(const SearchResult&) const = default;
};

// The results of a page, in page order.
using SearchResults = QList<SearchResult>;
