#include "core/research/ResultPager.h"

#include "core/research/ReaderChain.h"
#include "core/research/ResultCount.h"
#include "core/research/SearchSource.h"
#include "core/settings/Profile.h"
#include "core/settings/ProfileKeys.h"
#include "core/text/CheckedNumbers.h"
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

// The results an engine puts on a page when it ignores the request for 100.
constexpr int kPageSize = 10;

// The name of the parameter that tells an engine's page where to start, and the number of the
// first result in it (Google counts from 0, Yahoo and Bing from 1).
std::pair<QString, int> StartParameter(const QString& engine)
{
    if (engine.compare(QStringLiteral("Yahoo"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("b"), 1};
    if (engine.compare(QStringLiteral("Bing"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("first"), 1};
    return {QStringLiteral("start"), 0};
}

// The results before the next page as the page's own links give it: the smallest start of its
// links' start parameters past `before`; -1 when it links to no such page.
int LinkedResultsBefore(const QString& page, const QString& engine, int before)
{
    const auto [name, base] = StartParameter(engine);
    const QString key = name + QLatin1Char('=');
    int next = -1;
    for (qsizetype at = page.indexOf(key); at >= 0; at = page.indexOf(key, at + key.size())) {
        const QChar previous = at > 0 ? page.at(at - 1) : QChar();
        if (previous != u'?' && previous != u'&' && previous != u';')
            continue;
        qint64 value = 0;
        qsizetype i = at + key.size();
        bool digits = false;
        for (; i < page.size() && page.at(i).unicode() >= u'0' && page.at(i).unicode() <= u'9'; ++i) {
            digits = true;
            if (!text::AppendDigit(value, page.at(i).unicode() - u'0'))
                break;
        }
        const qint64 results = value - base;
        if (digits && results > before && results <= before + 10 * kPageSize && (next < 0 || results < next))
            next = int(results);
    }
    return next;
}

} // namespace

namespace research {

QStringList SplitResultPages(const QString& stored)
{
    return stored.split(kNextPageMark);
}

QString NextPageUrl(const QString& firstUrl, const QString& engine, int pageNumber, int resultsBefore)
{
    if (firstUrl.contains(QStringLiteral("format=json")))
        return WithParameter(firstUrl, QStringLiteral("pageno"), QString::number(pageNumber));
    if (engine.compare(QStringLiteral("Yahoo"), Qt::CaseInsensitive) == 0)
        return WithParameter(firstUrl, QStringLiteral("b"), QString::number(resultsBefore + 1));
    if (engine.compare(QStringLiteral("Bing"), Qt::CaseInsensitive) == 0)
        return WithParameter(firstUrl, QStringLiteral("first"), QString::number(resultsBefore + 1));
    return WithParameter(firstUrl, QStringLiteral("start"), QString::number(resultsBefore));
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
        pending.results += fresh;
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
    // The next page starts where the page's own next link says, else a page size further: the
    // results read may be fewer than the page held.
    const int linked = LinkedResultsBefore(result.text, result.type, pending.before);
    pending.before = linked >= 0 ? linked : pending.before + kPageSize;
    nextUrl =
        research::NextPageUrl(pending.firstUrl, result.type, int(pending.pages.size()) + 1, pending.before);
    m_pending.insert(key, pending);
    return false;
}

QString CResultPager::TakeFailure(const LookupResult& result)
{
    return m_pending.take(PendingKey(result)).pages.join(research::kNextPageMark);
}
