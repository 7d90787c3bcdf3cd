/*
 * Builds per-engine position trends for one keyword from its latest history snapshots, for Google,
 * Yahoo and Bing only. Read pulls the snapshots oldest first from CHistoryStore::LatestSnapshots
 * and passes each one to Take, which turns it into a point holding the best position of every
 * host. Trend and TopHost then read those points back for one engine, and SiteTrend formats the
 * result as text.
 */
#include "core/history/KeywordTrend.h"

#include "core/history/HistoryStore.h"
#include "core/history/PositionHistory.h"

namespace {

int EngineIndex(const QString& engine)
{
    static const QStringList kEngines{QStringLiteral("google"), QStringLiteral("yahoo"),
                                      QStringLiteral("bing")};
    // Unknown engines give -1, which Take uses to drop the snapshot.
    return int(kEngines.indexOf(engine.toLower()));
}

} // namespace

QString SiteTrend::Text() const
{
    QStringList parts;
    parts.reserve(points.size());
    // For example, the points 3, kNotRanked and kNoAnswer read as "3 x -".
    for (int point : points) {
        if (point == kNoAnswer)
            parts.append(QStringLiteral("-"));
        else if (point == kNotRanked)
            parts.append(QStringLiteral("x"));
        else
            parts.append(QString::number(point));
    }
    return parts.join(u' ');
}

QString SiteTrend::ChangeMark() const
{
    // For example, "up 2" becomes ▲2, "down 5" becomes ▼5, "same" becomes =, and any other text is
    // kept as it is.
    if (change.startsWith(QStringLiteral("up ")))
        return QStringLiteral("\u25B2") + change.mid(3);
    if (change.startsWith(QStringLiteral("down ")))
        return QStringLiteral("\u25BC") + change.mid(5);
    if (change == QStringLiteral("same"))
        return QStringLiteral("=");
    return change;
}

CKeywordTrend CKeywordTrend::Read(CHistoryStore& store, const QString& keyword, int snapshots)
{
    CKeywordTrend trend;
    // LatestSnapshots delivers snapshots oldest first, so each engine's points end up in time
    // order. A failed read just leaves the trend empty.
    store.LatestSnapshots(keyword, snapshots,
                          [&trend](const HistorySnapshot& snapshot) { trend.Take(snapshot); });
    return trend;
}

void CKeywordTrend::Take(const HistorySnapshot& snapshot)
{
    const int engine = EngineIndex(snapshot.engine);
    if (engine < 0)
        return;
    Point point;
    point.answered = history::IsAnswered(snapshot.status);
    if (point.answered) {
        for (const HistoryResult& result : snapshot.results) {
            const QString host = result.host.toLower();
            // Results arrive in position order, so the first host seen is the top result.
            if (point.top.isEmpty())
                point.top = host;
            int& best = point.best[host];
            // A host seen for the first time starts at 0, so its first position is taken, and each
            // later one keeps the lower value.
            if (best == 0 || result.position < best)
                best = result.position;
        }
    }
    m_engines.at(size_t(engine)).append(std::move(point));
}

int CKeywordTrend::SnapshotCount(int engine) const
{
    return engine >= 0 && engine < 3 ? int(m_engines.at(size_t(engine)).size()) : 0;
}

SiteTrend CKeywordTrend::Trend(int engine, const QString& host) const
{
    SiteTrend trend;
    if (engine < 0 || engine >= 3)
        return trend;
    const QString folded = host.toLower();
    const QList<Point>& points = m_engines.at(size_t(engine));
    trend.points.reserve(points.size());
    // These hold the indexes of the last two answered points, or -1 until there have been that
    // many answers.
    int last = -1;
    int beforeLast = -1;
    for (const Point& point : points) {
        trend.points.append(point.answered ? point.best.value(folded, SiteTrend::kNotRanked)
                                           : SiteTrend::kNoAnswer);
        if (point.answered) {
            beforeLast = last;
            last = trend.points.size() - 1;
        }
    }
    // Blocked and failed snapshots are passed over: the change is between answers.
    if (beforeLast >= 0)
        trend.change = CPositionHistory::Change(trend.points.at(beforeLast), trend.points.at(last), true);
    return trend;
}

QString CKeywordTrend::TopHost(int engine) const
{
    if (engine < 0 || engine >= 3)
        return QString();
    const QList<Point>& points = m_engines.at(size_t(engine));
    // Walks from the newest point back, skipping points without an answer.
    for (auto point = points.crbegin(); point != points.crend(); ++point) {
        if (point->answered)
            return point->top;
    }
    return QString();
}
