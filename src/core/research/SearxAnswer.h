#pragma once

#include "core/research/SearchResult.h"

#include <QStringList>
#include <QStringView>

#include <utility>

// What the readers take from a SearXNG JSON answer, read in one pass over the answer's text
// without building a document of it: a 100 MB answer costs the entries kept, not copies of itself.
// The answer must be one well-formed JSON object; "results" (the last one, as a document keeps)
// must be an array for the answer to count as SearXNG's.
struct SearxAnswer
{
    struct Entry
    {
        QString url;
        QString title;
        QString content;
    };

    bool isAnswer = false;        // a well-formed object with a "results" array
    QList<Entry> entries;         // the "url", "title" and "content" strings of each result object
    double numberOfResults = 0.0; // "number_of_results" when it is a number
    // The page features the instance passes on: "answers" (strings, or objects with "answer" and
    // "url"), "infoboxes" ("infobox" as title, "id" as url, "content"), "suggestions" (strings).
    QList<Entry> answers;
    QList<Entry> infoboxes;
    QStringList suggestions;
    // "unresponsive_engines": each engine the instance could not ask, with its reason.
    QList<std::pair<QString, QString>> unresponsive;

    // withEntries false only checks the answer and reads its count.
    static SearxAnswer Read(QStringView text, bool withEntries);
};
