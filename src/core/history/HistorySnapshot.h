#pragma once

#include "core/research/PageFeature.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace history {

// The outcomes of a look-up as the history names them.
inline const QString kStatusOk = QStringLiteral("ok");
inline const QString kStatusNoResults = QStringLiteral("no results");
inline const QString kStatusBlocked = QStringLiteral("blocked");
inline const QString kStatusFailed = QStringLiteral("failed");
// Where a look-up's page came from.
inline const QString kSourceDirect = QStringLiteral("direct");
inline const QString kSourceMetasearch = QStringLiteral("metasearch");

// True for "ok" and "no results": the engine answered, so a site missing from it is not ranked.
bool IsAnswered(const QString& status);
// The stored form of a time: ISO 8601 in UTC to the second ("2026-01-05T10:00:00Z").
QString TimeText(const QDateTime& time);

} // namespace history

struct HistoryResult
{
    int position = 0; // 1 for the first result
    QString url;
    QString host;
    QString title;

    bool operator==(const HistoryResult&) const = default;
};

// One look-up outcome of a keyword in one engine, with its results in page order.
struct HistorySnapshot
{
    QString keyword;
    QString engine; // "Google", "Yahoo", "Bing"
    QString region;
    QDateTime takenAt; // UTC
    QString status = history::kStatusOk;
    int pages = 0;
    QString source = history::kSourceDirect;
    QList<HistoryResult> results;
    PageFeatures features; // what the page showed beside its results

    bool operator==(const HistorySnapshot&) const = default;
};
