#pragma once

#include <QString>

struct AnswerVerdict;
struct LookupResult;

namespace research {

// Why a page of "Google", "Yahoo" or "Bing" stands between the user and the results (a block, a
// captcha, a consent request, a page for browsers with JavaScript only, or a SearXNG answer that
// reports the engine suspended); empty when it does not. A page with results never does, whatever
// else it shows (pages in Europe carry a consent banner).
QString BlockedPageReason(const QString& engine, const QString& page);

// The same for a look-up's answer: also the "too many requests" status that Google's block page
// comes with. Empty for an answer to read and for a fetch that failed otherwise.
QString BlockedAnswerReason(const LookupResult& result);

// What the queue makes of a search answer before it is routed: blocked (with the reason), an
// unreadable SearXNG answer (cut short, not JSON), or an answer to read.
AnswerVerdict CheckSearchAnswer(const LookupResult& result);

} // namespace research
