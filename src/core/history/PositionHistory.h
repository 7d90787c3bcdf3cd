#pragma once

#include "core/history/HistorySnapshot.h"
#include "core/history/HistoryStore.h"

#include <QHash>
#include <QList>
#include <QString>

// One line of a position history: a site (or a result) in one snapshot, beside where it stood at
// the engine's last answered look-up of the keyword.
struct HistoryLine
{
    QDateTime takenAt;
    QString engine;
    QString keyword;
    QString site;
    int position = 0; // 0: not ranked, or no answer
    int previous = 0; // at the last answered snapshot; 0: not ranked there
    QString change;   // "new", "lost", "up N", "down N", "same", or empty
    int best = 0;     // the best position so far; 0: never ranked
    QString url;
    QString status;
};

// Turns snapshots, taken in time order, into history lines. With a site: one line per snapshot
// with the site's best position. Without: one line per result, followed by the addresses that the
// last answered snapshot had and this one lost. A blocked or failed snapshot gives one line with
// its status and no position, and never counts as "not ranked": the next answer compares with the
// answer before it.
class CPositionHistory
{
public:
    explicit CPositionHistory(QString site = QString()) : m_site(std::move(site)) {}

    QList<HistoryLine> Take(const HistorySnapshot& snapshot);

    // "new", "lost", "up N", "down N", "same" or empty, from two positions (0: not ranked);
    // answeredBefore tells whether there was an answered snapshot to compare with.
    static QString Change(int previous, int position, bool answeredBefore);
    // The lines of a site's series of one keyword (CHistoryStore::SiteSeries), as Take gives them
    // for the snapshots it came from (without addresses).
    static QList<HistoryLine> LinesOf(const QString& keyword, const QString& site,
                                      const QList<SitePosition>& series);

private:
    struct Series
    {
        bool answered = false;
        QHash<QString, int> previous;       // the last answer's position by site or address
        QList<HistoryResult> previousOrder; // the last answer's results, each address once
        QHash<QString, int> best;
    };

    QList<HistoryLine> TakeSite(const HistorySnapshot& snapshot, Series& series);
    QList<HistoryLine> TakeResults(const HistorySnapshot& snapshot, Series& series);

    QString m_site;
    QHash<QString, Series> m_series; // by keyword and engine
};
