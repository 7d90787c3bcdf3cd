#pragma once

#include <functional>

class CLookupQueue;
class CProfile;
class CSearchResultTableData;
struct LookupResult;

namespace research {

// True when a look-up's answer is a block, captcha or consent page, or the "too many requests"
// status that Google's block page comes with.
bool IsBlockedAnswer(const LookupResult& result);

// Routes the answers of the look-up types "Google", "Yahoo" and "Bing" into the competition table.
// A failed fetch stores nothing: the keyword keeps the engine's earlier page and its date. A blocked
// answer is stored as a blocked look-up and pauses the engine's host (CLookupQueue::PauseBlockedHost).
// onRebuilt runs when an answer rebuilt the current keyword's tables (views then redraw). With a
// profile, the following pages of an engine that gave fewer results than asked for are fetched
// first (CResultPager) and stored with the first as one page; without one, every answer is stored
// as it comes.
void RegisterSearchRoutes(CLookupQueue& queue, CSearchResultTableData& results,
                          std::function<void()> onRebuilt, const CProfile* profile = nullptr);

} // namespace research
