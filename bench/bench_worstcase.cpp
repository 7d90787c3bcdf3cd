// Hand-made worst cases for every reader of outside input: repeated and unclosed item markers, one
// item form repeated to a megabyte. Each case runs at a quarter megabyte and at a megabyte; a
// linear reader takes about 4x the time for 4x the input. The "peak/input" counter is the growth
// of the peak resident memory during one read, per input character.
#include "core/kwdb/PlannerImport.h"
#include "core/research/GoogleReader.h"
#include "core/research/YahooBingReaders.h"
#include "core/sitepop/PageKeywords.h"
#include "core/sitepop/SitePopReaders.h"
#include "core/text/Charset.h"
#include "core/text/HtmlEntities.h"
#include "core/text/HtmlText.h"
#include "core/text/Links.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <functional>

namespace text {
}
namespace kwdb {
}
namespace research {
}
namespace sitepop {
}
using namespace text;
using namespace kwdb;
using namespace research;
using namespace sitepop;

namespace {

constexpr qsizetype kQuarter = 256 * 1024;

// The form repeated up to size characters, between a head and a tail.
QString Repeated(const QString& head, const QString& form, qsizetype size, const QString& tail = QString())
{
    QString page = head;
    page.reserve(size + tail.size());
    while (page.size() + form.size() <= size)
        page += form;
    return page + tail;
}

qint64 StatusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The peak resident memory one run adds, in bytes (0 where the peak cannot be reset).
qint64 PeakGrowth(const std::function<void()>& run)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return 0;
    clear.close();
    const qint64 before = StatusKilobytes("VmRSS:");
    run();
    return qMax<qint64>(0, StatusKilobytes("VmHWM:") - before) * 1024;
}

struct WorstCase
{
    const char* name;
    std::function<QString(qsizetype)> input;
    std::function<void(const QString&)> read;
};

const std::vector<WorstCase>& Cases()
{
    static const std::vector<WorstCase> cases = {
        {"GoogleManyItems",
         [](qsizetype n) {
             return Repeated(QString(), QStringLiteral("<h3 class=r><a href=\"http://x\">t</a>"), n);
         },
         [](const QString& page) { ParseGoogleResults(page); }},
        {"GoogleAttributesWithoutTags",
         [](qsizetype n) {
             return Repeated(QString(), QStringLiteral("class=g "), n, QStringLiteral("<h3 class=r>"));
         },
         [](const QString& page) { ParseGoogleResults(page); }},
        {"GoogleUnclosedLists",
         [](qsizetype n) { return Repeated(QStringLiteral("<h3 class=r>"), QStringLiteral("<ol><olx"), n); },
         [](const QString& page) { ParseGoogleResults(page); }},
        {"GoogleUnclosedScripts",
         [](qsizetype n) { return Repeated(QStringLiteral("<h3 class=r>"), QStringLiteral("<script "), n); },
         [](const QString& page) { ParseGoogleResults(page); }},
        {"GoogleBasicItems",
         [](qsizetype n) {
             return Repeated(QString(), QStringLiteral("<p><a href=\"/url?q=http://x\">t</a>s<br></p>"), n);
         },
         [](const QString& page) { ParseGoogleBasicResults(page); }},
        {"GoogleCount",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("<div>About of about <b>1"), n); },
         [](const QString& page) { ParseGoogleResultCount(page); }},
        {"YahooSecondItemForm",
         [](qsizetype n) {
             return Repeated(QStringLiteral("<h2>Web Results</h2>"),
                             QStringLiteral("<li><div class=\"res\"><h3>t</h3></li>"), n);
         },
         [](const QString& page) { ParseYahooResults(page); }},
        {"YahooTitleItems",
         [](qsizetype n) {
             return Repeated(QString(), QStringLiteral("<h3 class=\"title\">t</h3>a.com</span>s</p>"), n);
         },
         [](const QString& page) { ParseYahooResults(page); }},
        {"BingRssUnclosedItems",
         [](qsizetype n) {
             return Repeated(QString(), QStringLiteral("<item><title>t"), n, QStringLiteral("</item>"));
         },
         [](const QString& page) { ParseBingRss(page); }},
        {"BingSecondItemForm",
         [](qsizetype n) {
             return Repeated(QStringLiteral("<ul class=\"sb_results\"><h3>"),
                             QStringLiteral("<div class=\"sb_tlst\"><h3>t</h3>"), n);
         },
         [](const QString& page) { ParseBingResults(page); }},
        {"BingCount", [](qsizetype n) { return Repeated(QString(), QStringLiteral(" 1 results</span>"), n); },
         [](const QString& page) { ParseBingLinkCount(page); }},
        {"HtmlToTextUnclosedMarkers",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("<script<!--<style<&amp;&#"), n); },
         [](const QString& page) {
             QString text = page;
             HtmlToText(text);
         }},
        {"DecodeEntitiesNestedAmpersands",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("&amp;amp;&#x&#9999999999;&lt"), n); },
         [](const QString& page) {
             QString text = page;
             DecodeEntities(text, true);
         }},
        {"ExtractLinksAnchorsWithoutTargets",
         [](qsizetype n) {
             return Repeated(QString(), QStringLiteral("<a <a x>"), n, QStringLiteral(" href=u>t</a>"));
         },
         [](const QString& page) {
             QStringList texts, targets;
             ExtractLinks(page, texts, targets);
         }},
        {"CharsetManyMetaTags",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("<meta charset="), n); },
         [](const QString& page) {
             QString decoded;
             DecodePage(page.toLatin1(), decoded);
         }},
        {"SitePopReaders",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral(" of  of 12 resul"), n); },
         [](const QString& page) {
             ParseBlekkoLinkCount(page);
             ParseAltaVistaLinkCount(page);
             qint64 l;
             int r;
             ParseAlexaData(page, l, r);
         }},
        {"PageKeywords",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("<p>red shoes, blue shoes. </p>"), n); },
         [](const QString& page) { ExtractPageKeywords(page); }},
        {"PlannerLineLeadingSpaces",
         [](qsizetype n) { return QString(QString(n, u' ') + QStringLiteral("x,1")); },
         [](const QString& line) { SplitImportLine(line); }},
        {"PlannerLineQuotes",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("\"a\"\",\""), n); },
         [](const QString& line) { SplitImportLine(line); }},
    };
    return cases;
}

void RunCase(benchmark::State& state, const WorstCase& worst)
{
    const QString input = worst.input(state.range(0));
    const qint64 peak = PeakGrowth([&] { worst.read(input); });
    for (auto _ : state)
        worst.read(input);
    state.counters["peak/input"] = double(peak) / double(input.size() * sizeof(QChar));
    state.SetBytesProcessed(state.iterations() * input.size() * qint64(sizeof(QChar)));
}

} // namespace

int main(int argc, char** argv)
{
    for (const WorstCase& worst : Cases()) {
        benchmark::RegisterBenchmark(worst.name, [&worst](benchmark::State& state) { RunCase(state, worst); })
            ->Arg(kQuarter)
            ->Arg(4 * kQuarter)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
