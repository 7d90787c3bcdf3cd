#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class CProfile;
struct LookupResult;

namespace research {

// The mark between the pages of one look-up that were fetched one after another and are stored
// together as the engine's page; the readers read them as one list, in page order.
inline const QString kNextPageMark = QStringLiteral("\n<!-- next result page -->\n");
QStringList SplitResultPages(const QString& stored);

// The address of a following page (2, 3, ...) of a look-up whose first page came from firstUrl;
// resultsBefore is the number of results the engine put on the pages before. SearXNG answers turn
// their "pageno".
QString NextPageUrl(const QString& firstUrl, const QString& engine, int pageNumber, int resultsBefore);

} // namespace research

// Fetches the following pages of a look-up when an engine ignored the request for 100 results:
// when a page gives 10 or fewer results while more exist (its count says so, or it gave a full page
// of 10 without a count), and for every SearXNG answer that gave results. Pages are fetched through
// the queue (so under the host waits) until 100 results, "Result Page Limit" pages (default 10), a
// page without new results, or a failure; then the pages go to the store as one.
class CResultPager
{
public:
    explicit CResultPager(const CProfile& profile) : m_profile(profile) {}

    // One arriving page. True with the whole look-up in `whole` when it is complete; false with the
    // address of the next page in `nextUrl` when that is to be fetched first.
    bool Take(const LookupResult& result, QString& whole, QString& nextUrl);
    // A failed page: the pages read so far of the look-up (empty when there were none).
    QString TakeFailure(const LookupResult& result);

private:
    struct Pending
    {
        QString firstUrl;
        QStringList pages;
        QSet<QString> urls; // of the results read so far
        int results = 0;
        int before = 0; // the results of the engine's pages before the next one
    };

    const CProfile& m_profile;
    QHash<QString, Pending> m_pending; // by term + "::::" + type
};
