#include "cli/CliVerbs.h"
#include "cli/TsvTable.h"
#include "core/research/GoogleReader.h"
#include "core/research/ReaderChain.h"
#include "core/research/ResultCount.h"
#include "core/research/YahooBingReaders.h"
#include "core/text/Charset.h"

#include <QFile>

namespace {

using ResultReader = SearchResults (*)(const QString&);
using CountReader = qint64 (*)(const QString&);

// The page file as UTF-8, unless a byte-order mark names another encoding.
bool ReadPage(CliContext& c, QString& page)
{
    if (c.args.size() != 1) {
        c.UsageError();
        return false;
    }
    QFile file(c.args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        c.err << "Cannot read " << c.args.first() << "\n";
        return false;
    }
    page = text::DecodeUtf8OrMarked(file.readAll());
    return true;
}

int PrintResults(CliContext& c, ResultReader reader)
{
    QString page;
    if (!ReadPage(c, page))
        return kExitUsage;
    // Pages of a block, a captcha or a consent request hold no results to print: they say so.
    if (research::IsBlockedPage(c.verb.section(u' ', 1, 1), page)) {
        c.out << "blocked\n";
        return kExitOk;
    }
    CTsvTable table(c.out, {QStringLiteral("URL"), QStringLiteral("Title"), QStringLiteral("Snippet")});
    for (const SearchResult& result : reader(page))
        table.AddRow({result.url, result.title, result.snippet});
    return kExitOk;
}

int PrintCount(CliContext& c, CountReader reader)
{
    QString page;
    if (!ReadPage(c, page))
        return kExitUsage;
    c.out << reader(page) << '\n';
    return kExitOk;
}

SearchResults ReadGoogle(const QString& page)
{
    return research::ReadResults(QStringLiteral("Google"), page);
}

SearchResults ReadYahoo(const QString& page)
{
    return research::ReadResults(QStringLiteral("Yahoo"), page);
}

SearchResults ReadBing(const QString& page)
{
    return research::ReadResults(QStringLiteral("Bing"), page);
}

qint64 ReadGoogleCount(const QString& page)
{
    return research::ReadResultCount(QStringLiteral("Google"), page);
}

qint64 ReadYahooCount(const QString& page)
{
    return research::ReadResultCount(QStringLiteral("Yahoo"), page);
}

qint64 ReadBingCount(const QString& page)
{
    return research::ReadResultCount(QStringLiteral("Bing"), page);
}

// The page verbs read as the research does: the described reader, then the readers of current markup.
const CliVerbRegistration google("parse google", "FILE",
                                 "the results of a Google page (address, title, snippet)",
                                 [](CliContext& c) { return PrintResults(c, ReadGoogle); });
const CliVerbRegistration googleBasic("parse google-basic", "FILE", "the results of an older Google page",
                                      [](CliContext& c) {
                                          return PrintResults(c, research::ParseGoogleBasicResults);
                                      });
const CliVerbRegistration yahoo("parse yahoo", "FILE", "the results of a Yahoo page",
                                [](CliContext& c) { return PrintResults(c, ReadYahoo); });
const CliVerbRegistration bing("parse bing", "FILE", "the results of a Bing answer (RSS, else HTML)",
                               [](CliContext& c) { return PrintResults(c, ReadBing); });
const CliVerbRegistration bingRss("parse bing-rss", "FILE", "the items of a Bing RSS answer",
                                  [](CliContext& c) { return PrintResults(c, research::ParseBingRss); });
const CliVerbRegistration googleCount("parse google-count", "FILE",
                                      "the result count of a Google page (-1: none shown)",
                                      [](CliContext& c) { return PrintCount(c, ReadGoogleCount); });
const CliVerbRegistration yahooCount("parse yahoo-count", "FILE",
                                     "the result count of a Yahoo page (-1: none shown)",
                                     [](CliContext& c) { return PrintCount(c, ReadYahooCount); });
const CliVerbRegistration bingCount("parse bing-count", "FILE",
                                    "the result count of a Bing page (-1: none shown)",
                                    [](CliContext& c) { return PrintCount(c, ReadBingCount); });
const CliVerbRegistration bingLinks("parse bing-links", "FILE", "the result count of a Bing link query",
                                    [](CliContext& c) {
                                        return PrintCount(c, research::ParseBingLinkCount);
                                    });

} // namespace
