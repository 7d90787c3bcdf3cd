#include "core/research/SearchRoutes.h"

#include "core/research/SearchResultTableData.h"
#include "core/web/LookupQueue.h"

namespace research {

void RegisterSearchRoutes(CLookupQueue& queue, CSearchResultTableData& results,
                          std::function<void()> onRebuilt)
{
    for (const QString& engine : CSearchResultTableData::kEngineNames) {
        queue.SetRouteHandler(engine, [&results, onRebuilt](const LookupResult& result) {
            // A failed fetch keeps the page stored before; the queue reports the failure.
            if (!result.ok)
                return;
            if (results.StoreSearchPage(result.term, result.type, result.text) && onRebuilt)
                onRebuilt();
        });
    }
}

} // namespace research
