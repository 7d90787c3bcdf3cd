#include "core/research/SearchRoutes.h"

#include "core/research/SearchResultTableData.h"
#include "core/web/LookupQueue.h"

void RegisterSearchRoutes(CLookupQueue& queue, CSearchResultTableData& results,
                          std::function<void()> onRebuilt)
{
    for (const QString& engine : CSearchResultTableData::kEngineNames) {
        // Error texts are stored like pages: their readers find nothing in them.
        queue.SetRouteHandler(engine, [&results, onRebuilt](const LookupResult& result) {
            if (results.StoreSearchPage(result.term, result.type, result.text) && onRebuilt)
                onRebuilt();
        });
    }
}
