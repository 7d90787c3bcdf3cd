#pragma once

#include "core/history/HistorySnapshot.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

// The share of searches that click the result at each position.
class CCtrTable
{
public:
    // The table kept with the program (":/history/ctr-by-position.tsv").
    static CCtrTable Builtin();
    // "position<TAB>share" lines for positions 1, 2, ... in order, "#" comments and empty lines
    // skipped; false (and an empty table) on any other line.
    bool Read(const QString& text);
    // 0 for a position past the table, or 0.
    double At(int position) const;
    int Size() const { return int(m_shares.size()); }

private:
    QList<double> m_shares;
};

struct VisibilityRow
{
    QDate date;
    QString engine;
    double visibility = 0; // 0 to 1
    int keywords = 0;      // answered, with a volume
    int withoutVolume = 0; // answered, without a volume: not in the sums
    int unanswered = 0;    // only blocked or failed look-ups that day
};

// The visibility of a site per day and engine: the sum over the keywords of volume x CTR(best
// position of the site) divided by the sum of volume x CTR(1). A keyword's last answered look-up of
// the day counts; keywords without a volume and keywords without an answer are counted apart.
class CVisibility
{
public:
    // volumes: by keyword folded to lower case; a keyword missing from it has no volume.
    CVisibility(QString site, QHash<QString, qint64> volumes, CCtrTable ctr);

    // Snapshots in time order.
    void Take(const HistorySnapshot& snapshot);
    // By date, then engine (Google, Yahoo, Bing).
    QList<VisibilityRow> Rows() const;
    // Answered keywords that had no volume, sorted.
    QStringList KeywordsWithoutVolume() const;

private:
    struct Day
    {
        QHash<QString, int> positions; // answered keywords: the site's best position (0: none)
        QSet<QString> unanswered;
    };

    QString m_site;
    QHash<QString, qint64> m_volumes;
    CCtrTable m_ctr;
    QMap<std::pair<QDate, int>, Day> m_days; // by date and engine index
    QMap<std::pair<QDate, int>, QString> m_engineNames;
};

class CHistoryStore;
struct HistoryFilter;

namespace history {

// A site's visibility over the snapshots a filter takes, with the built-in CTR table; volumeOf is
// asked once per keyword (a negative answer: no volume). Nothing when the history cannot be read.
std::optional<CVisibility> ReadVisibility(CHistoryStore& store, const QString& site,
                                          const HistoryFilter& filter,
                                          const std::function<qint64(const QString& keyword)>& volumeOf);

} // namespace history
