/*
 * Turns each keyword and engine's snapshots into history lines by keeping, for each pair, the last
 * answered positions and the best positions seen so far. Take picks the pair's Series and passes
 * the snapshot to TakeSite when a site was given, and to TakeResults otherwise. Both fill
 * previous, change and best from the Series, then update it only for answered snapshots. LinesOf
 * rebuilds snapshots from a stored site series and replays them through a fresh instance.
 */
#include "core/history/PositionHistory.h"
#include "core/text/UrlText.h"

#include <QSet>

namespace {

// Fills only the fields every line shares; position, previous, best, change, site and url stay at
// their defaults for the caller to set.
HistoryLine LineOf(const HistorySnapshot& snapshot)
{
    HistoryLine line;
    line.takenAt = snapshot.takenAt;
    line.engine = snapshot.engine;
    line.keyword = snapshot.keyword;
    line.status = snapshot.status;
    return line;
}

// best[key] inserts 0 for a new key, so 0 means never ranked and the first real position replaces
// it; after that only a smaller, better position does.
void KeepBest(QHash<QString, int>& best, const QString& key, int position)
{
    int& stored = best[key];
    if (stored == 0 || position < stored)
        stored = position;
}

} // namespace

// Examples: (3, 1, true) gives "up 2"; (1, 4, true) gives "down 3"; (0, 5, true) or (7, 5, false)
// give "new"; (2, 0, true) gives "lost"; (0, 0, true) gives empty.
QString CPositionHistory::Change(int previous, int position, bool answeredBefore)
{
    if (position > 0 && (!answeredBefore || previous == 0))
        return QStringLiteral("new");
    if (position == 0)
        return previous > 0 ? QStringLiteral("lost") : QString();
    if (position < previous)
        return QStringLiteral("up %1").arg(previous - position);
    if (position > previous)
        return QStringLiteral("down %1").arg(position - previous);
    return QStringLiteral("same");
}

QList<HistoryLine> CPositionHistory::Take(const HistorySnapshot& snapshot)
{
    // The engine is folded to lower case but the keyword is not, so "Google" and "google" share a
    // series while keywords differing in case do not.
    Series& series = m_series[snapshot.keyword + u'\n' + snapshot.engine.toLower()];
    return m_site.isEmpty() ? TakeResults(snapshot, series) : TakeSite(snapshot, series);
}

QList<HistoryLine> CPositionHistory::TakeSite(const HistorySnapshot& snapshot, Series& series)
{
    HistoryLine line = LineOf(snapshot);
    line.site = m_site;
    line.previous = series.previous.value(m_site);
    // A blocked or failed snapshot leaves the series untouched, so the next answer still compares
    // with the answer before this one.
    if (!history::IsAnswered(snapshot.status)) {
        line.best = series.best.value(m_site);
        return {line};
    }
    for (const HistoryResult& result : snapshot.results) {
        if (text::HostOfSite(result.host, m_site) &&
            (line.position == 0 || result.position < line.position)) {
            line.position = result.position;
            line.url = result.url;
        }
    }
    line.change = Change(line.previous, line.position, series.answered);
    if (line.position > 0)
        KeepBest(series.best, m_site, line.position);
    line.best = series.best.value(m_site);
    // Stores 0 when the site was not ranked, so a later ranking reads as "new".
    series.previous.insert(m_site, line.position);
    series.answered = true;
    return {line};
}

QList<HistoryLine> CPositionHistory::TakeResults(const HistorySnapshot& snapshot, Series& series)
{
    QList<HistoryLine> lines;
    if (!history::IsAnswered(snapshot.status)) {
        lines.append(LineOf(snapshot));
        return lines;
    }
    // now maps each address to its first position in this answer and becomes the next previous;
    // order keeps those results in list order for the next lost lines.
    QHash<QString, int> now;
    QList<HistoryResult> order;
    for (const HistoryResult& result : snapshot.results) {
        if (now.contains(result.url))
            continue; // an address met again further down keeps its first place
        now.insert(result.url, result.position);
        order.append(result);
        HistoryLine line = LineOf(snapshot);
        line.site = result.host;
        line.url = result.url;
        line.position = result.position;
        line.previous = series.previous.value(result.url);
        line.change = Change(line.previous, line.position, series.answered);
        KeepBest(series.best, result.url, result.position);
        line.best = series.best.value(result.url);
        lines.append(line);
    }
    // Addresses that the last answer had but this one lacks get a "lost" line with position 0,
    // after the current results and in the last answer's order.
    for (const HistoryResult& gone : series.previousOrder) {
        if (now.contains(gone.url))
            continue;
        HistoryLine line = LineOf(snapshot);
        line.site = gone.host;
        line.url = gone.url;
        line.previous = gone.position;
        line.change = QStringLiteral("lost");
        line.best = series.best.value(gone.url);
        lines.append(line);
    }
    if (lines.isEmpty())
        lines.append(LineOf(snapshot)); // answered without results, and nothing lost
    series.previous = std::move(now);
    series.previousOrder = std::move(order);
    series.answered = true;
    return lines;
}

QList<HistoryLine> CPositionHistory::LinesOf(const QString& keyword, const QString& site,
                                             const QList<SitePosition>& series)
{
    CPositionHistory history(site);
    QList<HistoryLine> lines;
    lines.reserve(series.size());
    for (const SitePosition& point : series) {
        HistorySnapshot snapshot;
        snapshot.keyword = keyword;
        snapshot.engine = point.engine;
        snapshot.takenAt = point.takenAt;
        snapshot.status = point.status;
        // A point without a position gets no result, so TakeSite reports it as not ranked when
        // answered, or as a gap when not.
        if (point.position > 0)
            snapshot.results.append(HistoryResult{point.position, QString(), site, QString()});
        lines.append(history.Take(snapshot));
    }
    return lines;
}
