#include "cli/CliVerbs.h"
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
    if (c.args.size() != 1) {
        c.err << "Missing file name\n";
        return false;
    }
    QFile file(c.args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        c.err << "Cannot read " << c.args.first() << "\n";
        return false;
    }
    page = DecodeUtf8OrMarked(file.readAll());
    return true;
}

// One line per field list: a result's texts may hold line breaks or tabs of the page.
QString OneLine(QString text)
{
    for (QChar& ch : text) {
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    }
    return text;
}

int PrintResults(CliContext& c, ResultReader reader)
{
    QString page;
    if (!ReadPage(c, page))
        return 2;
    for (const SearchResult& result : reader(page))
        c.out << OneLine(result.url) << '\t' << OneLine(result.title) << '\t' << OneLine(result.snippet)
              << '\n';
    return 0;
}

int PrintCount(CliContext& c, CountReader reader)
{
    QString page;
    if (!ReadPage(c, page))
        return 2;
    c.out << reader(page) << '\n';
    return 0;
}

const CliVerbRegistration
    google("parse google", "  parse google FILE          results of a Google page (address, title, snippet)",
           [](CliContext& c) { return PrintResults(c, ParseGoogleResults); });
const CliVerbRegistration googleBasic("parse google-basic",
                                      "  parse google-basic FILE    results of an older Google page",
                                      [](CliContext& c) { return PrintResults(c, ParseGoogleBasicResults); });
const CliVerbRegistration yahoo("parse yahoo", "  parse yahoo FILE           results of a Yahoo page",
                                [](CliContext& c) { return PrintResults(c, ParseYahooResults); });
const CliVerbRegistration bing("parse bing",
                               "  parse bing FILE            results of a Bing answer (RSS, else HTML)",
                               [](CliContext& c) { return PrintResults(c, ParseBingResults); });
const CliVerbRegistration bingRss("parse bing-rss", "  parse bing-rss FILE        items of a Bing RSS answer",
                                  [](CliContext& c) { return PrintResults(c, ParseBingRss); });
const CliVerbRegistration googleCount("parse google-count",
                                      "  parse google-count FILE    result count of a Google page",
                                      [](CliContext& c) { return PrintCount(c, ParseGoogleResultCount); });
const CliVerbRegistration bingLinks("parse bing-links",
                                    "  parse bing-links FILE      result count of a Bing link query",
                                    [](CliContext& c) { return PrintCount(c, ParseBingLinkCount); });

} // namespace
