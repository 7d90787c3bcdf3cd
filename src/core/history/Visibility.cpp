/*
 * Computes a site's daily visibility per engine from its best positions and a click-through share
 * for each position. ReadVisibility reads the filtered snapshots, keeping only the site's results,
 * asks for each keyword's volume, and replays the snapshots into a CVisibility. Take groups them
 * by UTC date and engine and keeps each keyword's latest answered position. Rows weights those
 * positions by volume and CTR share.
 */
#include "core/history/Visibility.h"

#include "core/history/HistoryStore.h"
#include "core/text/UrlText.h"

#include <QFile>

namespace {

// Maps google to 0, yahoo to 1 and bing to 2, ignoring case. Every other engine gets 3, so unknown
// engines share one group per day, named after the last one taken.
int EngineOrder(const QString& engine)
{
    static const QStringList engines{QStringLiteral("google"), QStringLiteral("yahoo"),
                                     QStringLiteral("bing")};
    const int index = int(engines.indexOf(engine.toLower()));
    return index < 0 ? int(engines.size()) : index;
}

} // namespace

CCtrTable CCtrTable::Builtin()
{
    CCtrTable table;
    QFile file(QStringLiteral(":/history/ctr-by-position.tsv"));
    // A missing or unreadable resource, like a rejected one, leaves an empty table; its At gives 0
    // everywhere, and so visibility is 0.
    if (file.open(QIODevice::ReadOnly))
        table.Read(QString::fromUtf8(file.readAll()));
    return table;
}

bool CCtrTable::Read(const QString& text)
{
    m_shares.clear();
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = line.split(u'\t');
        bool positionOk = false;
        bool shareOk = false;
        const int position = cells.size() == 2 ? cells.at(0).toInt(&positionOk) : 0;
        const double share = cells.size() == 2 ? cells.at(1).toDouble(&shareOk) : 0;
        // Positions must run 1, 2, 3 ... without gaps: "1\t0.3" followed by "3\t0.1" fails at the
        // second line. A failure empties the table rather than keeping the lines before it.
        if (!positionOk || !shareOk || position != m_shares.size() + 1 || share < 0 || share > 1) {
            m_shares.clear();
            return false;
        }
        m_shares.append(share);
    }
    return true;
}

double CCtrTable::At(int position) const
{
    // Position p reads share p - 1; 0, negatives and positions past the table give 0.
    return position >= 1 && position <= m_shares.size() ? m_shares.at(position - 1) : 0;
}

CVisibility::CVisibility(QString site, QHash<QString, qint64> volumes, CCtrTable ctr)
    : m_site(std::move(site)), m_volumes(std::move(volumes)), m_ctr(std::move(ctr))
{
}

void CVisibility::Take(const HistorySnapshot& snapshot)
{
    const std::pair<QDate, int> key{snapshot.takenAt.toUTC().date(), EngineOrder(snapshot.engine)};
    Day& day = m_days[key];
    m_engineNames.insert(key, snapshot.engine);
    if (!history::IsAnswered(snapshot.status)) {
        // An answered look-up earlier that day wins over a later failure: the keyword keeps its
        // position and is not counted as unanswered.
        if (!day.positions.contains(snapshot.keyword))
            day.unanswered.insert(snapshot.keyword);
        return;
    }
    int position = 0;
    for (const HistoryResult& result : snapshot.results) {
        if (text::HostOfSite(result.host, m_site) && (position == 0 || result.position < position))
            position = result.position;
    }
    // A later answer on the same day replaces an earlier one and clears a failure recorded before
    // it.
    day.unanswered.remove(snapshot.keyword);
    day.positions.insert(snapshot.keyword, position);
}

QList<VisibilityRow> CVisibility::Rows() const
{
    QList<VisibilityRow> rows;
    for (auto it = m_days.constBegin(); it != m_days.constEnd(); ++it) {
        VisibilityRow row;
        row.date = it.key().first;
        row.engine = m_engineNames.value(it.key());
        row.unanswered = int(it->unanswered.size());
        double reached = 0;
        double possible = 0;
        for (auto k = it->positions.constBegin(); k != it->positions.constEnd(); ++k) {
            const auto volume = m_volumes.constFind(k.key().toLower());
            if (volume == m_volumes.constEnd()) {
                ++row.withoutVolume;
                continue;
            }
            ++row.keywords;
            // Example: volume 100 at position 1 with share 0.3 and volume 50 at position 3 with
            // share 0.1 give reached 30 + 5 = 35 and possible 30 + 15 = 45, so visibility is 0.78.
            // A keyword that is not ranked (0) adds only to possible.
            reached += double(*volume) * m_ctr.At(k.value());
            possible += double(*volume) * m_ctr.At(1);
        }
        // With no keyword that has a volume, or with an empty table, possible is 0 and the row
        // shows 0.
        row.visibility = possible > 0 ? reached / possible : 0;
        rows.append(row);
    }
    return rows;
}

QStringList CVisibility::KeywordsWithoutVolume() const
{
    QSet<QString> keywords;
    for (const Day& day : m_days) {
        for (auto k = day.positions.constBegin(); k != day.positions.constEnd(); ++k) {
            // Keywords keep their case, so two spellings differing only in case can both be
            // listed.
            if (!m_volumes.contains(k.key().toLower()))
                keywords.insert(k.key());
        }
    }
    QStringList sorted(keywords.begin(), keywords.end());
    sorted.sort();
    return sorted;
}

namespace history {

std::optional<CVisibility> ReadVisibility(CHistoryStore& store, const QString& site,
                                          const HistoryFilter& filter,
                                          const std::function<qint64(const QString& keyword)>& volumeOf)
{
    // Only the site's results count: the others are dropped as they are read.
    QList<HistorySnapshot> snapshots;
    QSet<QString> keywords;
    if (!store.ForEachSnapshot(filter, [&](const HistorySnapshot& snapshot) {
            keywords.insert(snapshot.keyword);
            HistorySnapshot kept = snapshot;
            kept.results.clear();
            for (const HistoryResult& result : snapshot.results) {
                if (text::HostOfSite(result.host, site))
                    kept.results.append(result);
            }
            snapshots.append(std::move(kept));
        }))
        return std::nullopt;
    QHash<QString, qint64> volumes;
    // Keywords of unanswered snapshots are asked too; a negative volume leaves the keyword out of
    // the table.
    for (const QString& keyword : keywords) {
        const qint64 volume = volumeOf(keyword);
        if (volume >= 0)
            volumes.insert(keyword.toLower(), volume);
    }
    CVisibility visibility(site, volumes, CCtrTable::Builtin());
    for (const HistorySnapshot& snapshot : snapshots)
        visibility.Take(snapshot);
    return visibility;
}

} // namespace history
