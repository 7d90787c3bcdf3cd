#pragma once

#include "core/research/PageFeature.h"
#include "core/research/SearchResult.h"

#include <QString>

class CProfile;

namespace research {

// Where an engine's look-ups go: "Search Source" in the engine's own profile section ("Google",
// "Yahoo", "Bing"). "direct" (the default, also when empty) asks the engine itself; any other value
// is the address of a SearXNG instance that the user runs, asked for the engine's results as JSON.
QString SearchSource(const CProfile& profile, const QString& engine);
bool IsDirectSource(const QString& source);

// The SearXNG query: "/search?q=...&format=json&engines=<engine>&pageno=<page>" on the instance.
QString BuildSearxUrl(const QString& instance, const QString& keyword, const QString& engine, int page);

// True for an address made by BuildSearxUrl (it asks for JSON).
bool IsSearxQuery(const QString& url);
// True for a SearXNG JSON answer (an object with a "results" array).
bool IsSearxAnswer(const QString& page);
// Its results in answer order: "url", "title" and "content" of each; entries without an absolute
// address are left out.
SearchResults ReadSearxResults(const QString& page);
// The features the answer passes on, in this order: "answers" as featured snippets (above the
// results), "suggestions" as related searches (below them), "infoboxes" as knowledge panels
// (beside them).
PageFeatures ReadSearxFeatures(const QString& page);
// Its "number_of_results"; -1 when it reports none (SearXNG gives 0 then).
qint64 ReadSearxResultCount(const QString& page);
// Why the answer's "unresponsive_engines" names the engine ("Suspended: CAPTCHA"); empty when it
// does not name it.
QString SearxUnresponsiveReason(const QString& page, const QString& engine);

} // namespace research
