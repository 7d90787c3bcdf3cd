#include "core/research/SearchRoutes.h"

#include "core/research/BlockedAnswers.h"
#include "core/research/ReaderChain.h"
#include "core/research/ResultPager.h"
#include "core/research/SearchResultTableData.h"
#include "core/research/SearchSource.h"
#include "core/text/UrlText.h"
#include "core/web/LookupQueue.h"

#include <memory>

namespace research {

bool IsBlockedAnswer(const LookupResult& result)
{
    return !BlockedAnswerReason(result).isEmpty();
}

void RegisterSearchRoutes(CLookupQueue& queue, CSearchResultTableData& results,
                          std::function<void()> onRebuilt, const CProfile* profile,
                          std::function<void(const SearchOutcome&)> onOutcome)
{
    // Shared by the three handlers, alive as long as they are.
    std::shared_ptr<CResultPager> pager = profile ? std::make_shared<CResultPager>(*profile) : nullptr;
    for (const QString& engine : CSearchResultTableData::kEngineNames) {
        queue.SetAnswerCheck(engine, &research::CheckSearchAnswer);
        queue.SetRouteHandler(engine, [&queue, &results, onRebuilt, pager, profile,
                                       onOutcome](const LookupResult& result) {
            QString host = result.url;
            text::HostOf(host);
            const auto store = [&](const QString& page) {
                if (results.StoreSearchPage(result.term, result.type, page) && onRebuilt)
                    onRebuilt();
            };
            const auto tell = [&](SearchOutcome::Kind kind, const QString& page) {
                if (onOutcome) {
                    const bool metasearch = profile && !IsDirectSource(SearchSource(*profile, result.type));
                    onOutcome(SearchOutcome{result.term, result.type, kind, page, metasearch});
                }
            };
            if (research::IsBlockedAnswer(result)) {
                // A SearXNG instance suspends the engine itself; its other engines go on.
                if (!research::IsSearxQuery(result.url))
                    queue.PauseBlockedHost(host);
                // Pages read before the block are kept: they are results.
                const QString earlier = pager ? pager->TakeFailure(result) : QString();
                if (!earlier.isEmpty())
                    store(earlier);
                if (results.StoreBlockedLookup(result.term, result.type) && onRebuilt)
                    onRebuilt();
                tell(SearchOutcome::Kind::Blocked, earlier);
                return;
            }
            // A failed fetch keeps the page stored before (or the pages read before it); the queue
            // reports the failure.
            if (!result.ok) {
                const QString earlier = pager ? pager->TakeFailure(result) : QString();
                if (!earlier.isEmpty())
                    store(earlier);
                tell(SearchOutcome::Kind::Failed, earlier);
                return;
            }
            queue.EndHostBlocks(host);
            QString whole = result.text;
            QString nextUrl;
            if (pager && !pager->Take(result, whole, nextUrl)) {
                // At the front: the look-up's pages follow each other under the host's wait.
                if (queue.EnqueueLookup(result.type, result.term, nextUrl, true))
                    return;
                // Stopped: the pages read so far are the look-up's answer.
                whole = pager->TakeFailure(result);
            }
            store(whole);
            tell(SearchOutcome::Kind::Stored, whole);
        });
    }
}

} // namespace research
