#pragma once

#include <functional>

class CLookupQueue;
class CSearchResultTableData;

namespace research {

// Routes the answers of the look-up types "Google", "Yahoo" and "Bing" into the competition table.
// A failed fetch stores nothing: the keyword keeps the engine's earlier page and its date.
// onRebuilt runs when an answer rebuilt the current keyword's tables (views then redraw).
void RegisterSearchRoutes(CLookupQueue& queue, CSearchResultTableData& results,
                          std::function<void()> onRebuilt);

} // namespace research
