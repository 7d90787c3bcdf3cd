/*
 * Decides whether a search answer stands in front of the results. CheckSearchAnswer first asks
 * BlockedAnswerReason, which maps a failed fetch with status 429 to a reason and passes a fetched
 * page to BlockedPageReason. A SearXNG answer is judged by its report of an unresponsive engine;
 * any other page is checked against a table of marker phrases. In both cases the reason is dropped
 * when results can still be read. Finally, a SearXNG query whose answer is not a SearXNG answer is
 * unreadable.
 */
#include "core/research/BlockedAnswers.h"

#include "core/research/ReaderChain.h"
#include "core/research/SearchSource.h"
#include "core/web/LookupQueue.h"

namespace {

// The text is matched case-insensitively; the reason is returned as Latin-1 text.
struct BlockMarker
{
    QString text;
    const char* reason;
};

// Shared by the four markers of script-only pages.
const char kWantsBrowser[] = "a page that asks for JavaScript: the engine wants a browser (a SearXNG "
                             "source is the dependable route)";

} // namespace

namespace research {

QString BlockedPageReason(const QString& engine, const QString& page)
{
    if (IsSearxAnswer(page)) {
        const QString unresponsive = SearxUnresponsiveReason(page, engine);
        // No report for this engine, or results read anyway: not blocked.
        if (unresponsive.isEmpty() || !ReadSearxResults(page).isEmpty())
            return QString();
        return QStringLiteral("the SearXNG instance reports %1 unresponsive: %2").arg(engine, unresponsive);
    }
    // Forms and phrases of the captcha, block, consent and script-only pages of the three engines,
    // the most telling first.
    static const BlockMarker markers[] = {
        {QStringLiteral("id=\"captcha-form\""), "a captcha page"},
        {QStringLiteral("action=\"Captcha\""), "a captcha page"},
        {QStringLiteral("class=\"g-recaptcha\""), "a captcha page"},
        {QStringLiteral("/challenge/verify"), "a captcha page"},
        {QStringLiteral("unusual traffic from your computer network"), "a block page (unusual traffic)"},
        {QStringLiteral("consent.google.com"), "a consent page"},
        {QStringLiteral("Before you continue to Google"), "a consent page"},
        {QStringLiteral("consent.yahoo.com"), "a consent page"},
        {QStringLiteral("guce.yahoo.com"), "a consent page"},
        {QStringLiteral("/httpservice/retry/enablejs"), kWantsBrowser},
        {QStringLiteral("Please enable JavaScript"), kWantsBrowser},
        {QStringLiteral("Turn on JavaScript to keep searching"), kWantsBrowser},
        {QStringLiteral("enable JavaScript to continue"), kWantsBrowser},
    };
    // The first marker found decides: if results can still be read, the page passes without the
    // later markers being checked.
    for (const BlockMarker& marker : markers) {
        if (page.contains(marker.text, Qt::CaseInsensitive))
            return ReadResults(engine, page).isEmpty() ? QString::fromLatin1(marker.reason) : QString();
    }
    return QString();
}

// A failed fetch gives a reason only when its text is exactly "Error: 429"; the result's type
// serves as the engine name.
QString BlockedAnswerReason(const LookupResult& result)
{
    if (!result.ok)
        return result.text == QStringLiteral("Error: 429") ? QStringLiteral("too many requests (429)")
                                                           : QString();
    return BlockedPageReason(result.type, result.text);
}

AnswerVerdict CheckSearchAnswer(const LookupResult& result)
{
    const QString reason = BlockedAnswerReason(result);
    if (!reason.isEmpty())
        return AnswerVerdict{AnswerVerdict::Blocked, reason};
    // Runs only when no block reason was found, so a blocked answer is never reported as
    // unreadable.
    if (result.ok && IsSearxQuery(result.url) && !IsSearxAnswer(result.text))
        return AnswerVerdict{AnswerVerdict::Unreadable,
                             QStringLiteral("The SearXNG answer cannot be read (cut short, or not JSON)")};
    return AnswerVerdict{};
}

} // namespace research
