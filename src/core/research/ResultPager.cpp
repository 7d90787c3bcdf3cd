#include "core/research/ResultPager.h"

#include "core/research/ReaderChain.h"
#include "core/research/ResultCount.h"
#include "core/research/SearchSource.h"
#include "core/settings/Profile.h"
#include "core/settings/ProfileKeys.h"
#include "core/web/LookupQueue.h"

#include <QRegularExpression>

namespace {

constexpr int kWantedResults = 100;

QString PendingKey(const LookupResult& result)
{
    return result.term + QStringLiteral("::::") + result.type.toCaseFolded();
}

// The address with one query parameter set (replaced when present, appended otherwise).
QString WithParameter(const QString& url, const QString& name, const QString& value)
{
    const QRegularExpression present(QStringLiteral("([?&])") + QRegularExpression::escape(name) +
                                     QStringLiteral("=[^&#]*"));
    QString result = url;
    if (result.contains(present))
        return result.replace(present, QStringLiteral("\\1") + name + QLatin1Char('=') + value);
    return result + (result.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + name +
           QLatin1Char('=') + value;
}

} // namespace

namespace research {

QStringList SplitResultPages(const QString& stored)
{
    return stored.split(kNextPageMark);
}

QString NextPageUrl(const QString& firstUrl, const QString& engine, int pageNumber, int resultsSoFar)
{
    if (firstUrl.contains(QStringLiteral("format=json")))
        return WithParameter(firstUrl, QStringLiteral("pageno"), QString::number(pageNumber));
    if (engine.compare(QStringLiteral("Yahoo"), Qt::CaseInsensitive) == 0)
        return WithParameter(firstUrl, QStringLiteral("b"), QString::number(resultsSoFar + 1));
    if (engine.compare(QStringLiteral("Bing"), Qt::CaseInsensitive) == 0)
        return WithParameter(firstUrl, QStringLiteral("first"), QString::number(resultsSoFar + 1));
    return WithParameter(firstUrl, QStringLiteral("start"), QString::number(resultsSoFar));
}

} // namespace research

bool CResultPager::Take(const LookupResult& result, QString& whole, QString& nextUrl)
{
    const QString key = PendingKey(result);
    Pending pending = m_pending.take(key);
    if (pending.pages.isEmpty())
        pending.firstUrl = result.url;

    const SearchResults page = research::ReadResults(result.type, result.text);
    // A page that brings nothing new (some engines answer every page number with the last page)
    // ends the look-up without being kept.
    int fresh = 0;
    for (const SearchResult& read : page)
        fresh += pending.urls.contains(read.url) ? 0 : 1;
    if (pending.pages.isEmpty() || fresh > 0) {
        pending.pages.append(result.text);
        pending.results += int(page.size());
        for (const SearchResult& read : page)
            pending.urls.insert(read.url);
    }

    const bool searx = research::IsSearxAnswer(result.text);
    const int limit = m_profile.Get(ProfileKeys::ResultPageLimit);
    bool more = fresh > 0 && pending.pages.size() < limit && pending.results < kWantedResults;
    if (more && !searx) {
        // The engine ignored the request for 100 results and more exist.
        const qint64 count = research::ReadResultCount(result.type, pending.pages.constFirst());
        more = page.size() <= 10 && (count > pending.results || (count < 0 && page.size() == 10));
    }
    if (!more) {
        whole = pending.pages.join(research::kNextPageMark);
        return true;
    }
    nextUrl =
        research::NextPageUrl(pending.firstUrl, result.type, int(pending.pages.size()) + 1, pending.results);
    m_pending.insert(key, pending);
    return false;
}

QString CResultPager::TakeFailure(const LookupResult& result)
{
    return m_pending.take(PendingKey(result)).pages.join(research::kNextPageMark);
}
