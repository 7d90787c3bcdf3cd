/*
 * Reads the look-up source setting of each engine and turns SearXNG JSON answers into the
 * program's results, page features, result count and block reasons. Each reader parses the page
 * afresh through SearxAnswer::Read and asks for the entries only when it needs them, so the calls
 * share no state and can come in any order. BuildSearxUrl and IsSearxQuery go together: the second
 * recognises a query by the "format=json" that the first always adds.
 */
#include "core/research/SearchSource.h"

#include "core/research/SearxAnswer.h"
#include "core/settings/Profile.h"
#include "core/text/CheckedNumbers.h"
#include "core/text/HtmlText.h"
#include "core/text/UrlText.h"

namespace research {

QString SearchSource(const CProfile& profile, const QString& engine)
{
    // The setting is trimmed, so "direct" or an instance address still matches when written with
    // surrounding spaces.
    return profile.GetProfileString(engine, QStringLiteral("Search Source"), QStringLiteral("direct"))
        .trimmed();
}

bool IsDirectSource(const QString& source)
{
    return source.isEmpty() || source.compare(QStringLiteral("direct"), Qt::CaseInsensitive) == 0;
}

QString BuildSearxUrl(const QString& instance, const QString& keyword, const QString& engine, int page)
{
    QString base = instance;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (!base.contains(QStringLiteral("://")))
        base.prepend(QStringLiteral("http://"));
    // The engine's name goes in lowercased, so "Google" becomes "engines=google".
    return base + QStringLiteral("/search?q=") + text::EncodeQueryValue(keyword) +
           QStringLiteral("&format=json&engines=") + engine.toLower() + QStringLiteral("&pageno=") +
           QString::number(page);
}

bool IsSearxQuery(const QString& url)
{
    // Only the substring is checked, so any address containing it counts, wherever it appears.
    return url.contains(QStringLiteral("format=json"));
}

bool IsSearxAnswer(const QString& page)
{
    return SearxAnswer::Read(page, false).isAnswer;
}

SearchResults ReadSearxResults(const QString& page)
{
    SearchResults results;
    SearxAnswer answer = SearxAnswer::Read(page, true);
    for (SearxAnswer::Entry& entry : answer.entries) {
        const QString url = entry.url.trimmed();
        // Entries without an http or https scheme are dropped, so a result's position counts only
        // the kept entries.
        if (!url.startsWith(QStringLiteral("http://")) && !url.startsWith(QStringLiteral("https://")))
            continue;
        QString title = entry.title.simplified();
        // simplified() collapses runs of whitespace and trims both ends before punctuation is
        // handled.
        QString snippet = entry.content.simplified();
        text::PunctuationToSpaces(title);
        text::PunctuationToSpaces(snippet);
        results.append(SearchResult{url, title, snippet});
        entry = {};
    }
    return results;
}

PageFeatures ReadSearxFeatures(const QString& page)
{
    const SearxAnswer answer = SearxAnswer::Read(page, true);
    if (!answer.isAnswer)
        return {};
    PageFeatures features;
    // A feature keeps its link only when it is absolute; any other address leaves the link list
    // empty.
    const auto address = [](const QString& url) {
        const QString trimmed = url.trimmed();
        return trimmed.startsWith(QStringLiteral("http://")) || trimmed.startsWith(QStringLiteral("https://"))
                   ? QStringList{trimmed}
                   : QStringList();
    };
    for (const SearxAnswer::Entry& entry : answer.answers)
        features.append(
            PageFeature{kFeatureFeaturedSnippet, 0, {entry.title.simplified()}, address(entry.url), {}});
    // The related searches are placed after every result of the answer, including any that
    // ReadSearxResults drops.
    if (!answer.suggestions.isEmpty())
        features.append(
            PageFeature{kFeatureRelatedSearches, int(answer.entries.size()), answer.suggestions, {}, {}});
    for (const SearxAnswer::Entry& entry : answer.infoboxes)
        features.append(PageFeature{kFeatureKnowledgePanel,
                                    PageFeature::kBeside,
                                    {entry.title.simplified()},
                                    address(entry.url),
                                    {}});
    return features;
}

qint64 ReadSearxResultCount(const QString& page)
{
    const std::optional<qint64> count = text::OutsideNumber(SearxAnswer::Read(page, false).numberOfResults);
    // A count that text::OutsideNumber cannot give, or one not above zero, yields -1: SearXNG's 0
    // gives -1.
    return count && *count > 0 ? *count : -1;
}

QString SearxUnresponsiveReason(const QString& page, const QString& engine)
{
    // Pairs of the engine's name and the reason: [["google", "Suspended: CAPTCHA"], ...].
    for (const auto& [name, why] : SearxAnswer::Read(page, false).unresponsive) {
        // The name is compared case-insensitively, so "Google" matches "google"; the first
        // matching pair decides.
        if (name.compare(engine, Qt::CaseInsensitive) != 0)
            continue;
        const QString reason = why.simplified();
        // A named engine with an empty reason still yields text, so an empty return always means
        // the engine was not named.
        return reason.isEmpty() ? QStringLiteral("unresponsive") : reason;
    }
    return QString();
}

} // namespace research
