/*
 * Registers "parse" verbs that read one saved search-engine page from a file and print what a
 * parser finds in it. ReadPage checks that there is exactly one argument and decodes the file.
 * PrintResults writes the parsed results as a tab-separated table with URL, Title and Snippet
 * columns, while PrintCount prints a single number. Each registration binds one parser function to
 * one of these two printers.
 */
#include "cli/CliVerbs.h"
#include "cli/TsvTable.h"
#include "core/research/GoogleReader.h"
#include "core/research/YahooBingReaders.h"
#include "core/text/Charset.h"

#include <QFile>

namespace {

using ResultReader = SearchResults (*)(const QString&);
using CountReader = qint64 (*)(const QString&);

// The page file as UTF-8, unless a byte-order mark names another encoding.
bool ReadPage(CliContext& c, QString& page)
{
    // The status returned by UsageError is discarded here. Callers return kExitUsage for both
    // failures, so an unreadable file also exits with the usage status.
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
    // Each result becomes one row in the order the parser returned them. A page with no results
    // gives no rows and still exits with kExitOk.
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
    // The count is printed as a plain number followed by a newline.
    c.out << reader(page) << '\n';
    return kExitOk;
}

// Each lambda adapts a parser function to the verb's signature, which takes only the context.
const CliVerbRegistration google("parse google", "FILE",
                                 "the results of a Google page (address, title, snippet)",
                                 [](CliContext& c) { return PrintResults(c, research::ParseGoogleResults); });
const CliVerbRegistration googleBasic("parse google-basic", "FILE", "the results of an older Google page",
                                      [](CliContext& c) {
                                          return PrintResults(c, research::ParseGoogleBasicResults);
                                      });
const CliVerbRegistration yahoo("parse yahoo", "FILE", "the results of a Yahoo page",
                                [](CliContext& c) { return PrintResults(c, research::ParseYahooResults); });
const CliVerbRegistration bing("parse bing", "FILE", "the results of a Bing answer (RSS, else HTML)",
                               [](CliContext& c) { return PrintResults(c, research::ParseBingResults); });
const CliVerbRegistration bingRss("parse bing-rss", "FILE", "the items of a Bing RSS answer",
                                  [](CliContext& c) { return PrintResults(c, research::ParseBingRss); });
const CliVerbRegistration googleCount("parse google-count", "FILE", "the result count of a Google page",
                                      [](CliContext& c) {
                                          return PrintCount(c, research::ParseGoogleResultCount);
                                      });
const CliVerbRegistration bingLinks("parse bing-links", "FILE", "the result count of a Bing link query",
                                    [](CliContext& c) {
                                        return PrintCount(c, research::ParseBingLinkCount);
                                    });

} // namespace
