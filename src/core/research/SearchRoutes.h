#pragma once

#include <QString>
#include <functional>

class CLookupQueue;
class CProfile;
class CSearchResultTableData;
struct LookupResult;

namespace research {

// True when a look-up's answer is a block, captcha or consent page, or the "too many requests"
// status that Google's block page comes with.
bool IsBlockedAnswer(const LookupResult& result);

// What became of one whole look-up of a keyword in an engine, once the queue has finished with it.
struct SearchOutcome
{
    enum class Kind
    {
        Stored,  // a page (all its pages) was stored
        Blocked, // a block, captcha or consent page
        Failed,  // the fetch failed
    };
    QString keyword;
    QString engine;
    Kind kind = Kind::Stored;
    QString page;            // what was stored; for a block or failure the pages read before it
    bool metasearch = false; // asked through a SearXNG instance
};

// Routes the answers of the look-up types "Google", "Yahoo" and "Bing" into the competition table.
// A failed fetch stores nothing: the keyword keeps the engine's earlier page and its date. A blocked
// answer is stored as a blocked look-up and pauses the engine's host (CLookupQueue::PauseBlockedHost).
// onRebuilt runs when an answer rebuilt the current keyword's tables (views then redraw). With a
// profile, the following pages of an engine that gave fewer results than asked for are fetched
// first (CResultPager) and stored with the first as one page; without one, every answer is stored
// as it comes. onOutcome, when given, learns the end of every look-up after the table stored it.
void RegisterSearchRoutes(CLookupQueue& queue, CSearchResultTableData& results,
                          std::function<void()> onRebuilt, const CProfile* profile = nullptr,
                          std::function<void(const SearchOutcome&)> onOutcome = {});

} // namespace research
