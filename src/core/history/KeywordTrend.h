#pragma once

#include "core/history/HistorySnapshot.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>

class CHistoryStore;

// A site's recent positions in one engine: one point per snapshot, oldest first, and its change
// between the last two answered snapshots.
struct SiteTrend
{
    static constexpr int kNotRanked = 0;
    static constexpr int kNoAnswer = -1; // a blocked or failed look-up: a gap, never "not ranked"

    QList<int> points;
    // "new", "up N", "down N", "same" or "lost"; empty without two answered snapshots.
    QString change;

    bool operator==(const SiteTrend&) const = default;
    // The points as text, oldest first: positions, "x" not ranked, "-" no answer.
    QString Text() const;
    // A short mark of the change: "▲2", "▼1", "new", "=", "lost"; empty when there is none.
    QString ChangeMark() const;
};

// The latest snapshots of one keyword per engine, for the sites of its result lists.
class CKeywordTrend
{
public:
    static constexpr int kSnapshots = 30;

    // The latest `snapshots` of each engine of the keyword; empty when there are none.
    static CKeywordTrend Read(CHistoryStore& store, const QString& keyword, int snapshots = kSnapshots);

    // One keyword's snapshots in time order.
    void Take(const HistorySnapshot& snapshot);
    // The number of snapshots of an engine (0 Google, 1 Yahoo, 2 Bing).
    int SnapshotCount(int engine) const;
    // A host (case ignored) in an engine: its best position in every snapshot.
    SiteTrend Trend(int engine, const QString& host) const;
    // The first result's host of the engine's last answered snapshot; empty when none.
    QString TopHost(int engine) const;

private:
    struct Point
    {
        bool answered = false;
        QHash<QString, int> best; // by folded host
        QString top;
    };
    std::array<QList<Point>, 3> m_engines;
};
