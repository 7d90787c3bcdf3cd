// Hand-made worst cases for every reader of outside input: repeated and unclosed item markers, one
// item form repeated to a megabyte. Each case reads a tenth of a megabyte and a megabyte input; a
// linear reader takes about 10x the time for 10x the input ("10x/1x"), and the program fails when a
// case takes more than 15x. The time shown is the megabyte's. "peak/input" is the growth of the peak
// resident memory during one read, per input byte.
#include "PeakMemory.h"
#include "core/kwdb/PlannerImport.h"
#include "core/research/GoogleReader.h"
#include "core/research/PageFeatureReaders.h"
#include "core/research/ReaderChain.h"
#include "core/research/SearchResultTableData.h"
#include "core/research/YahooBingReaders.h"
#include "core/sitepop/PageKeywords.h"
#include "core/sitepop/SitePopReaders.h"
#include "core/tables/ArchiveReporter.h"
#include "core/text/Charset.h"
#include "core/text/HtmlEntities.h"
#include "core/text/HtmlText.h"
#include "core/text/Links.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// kTenth is 104857 after integer division, so the whole input is slightly more than ten times the
// tenth.
constexpr qsizetype kWhole = 1024 * 1024;
constexpr qsizetype kTenth = kWhole / 10;
// The most time 10x the input may take, in times the time of the input.
constexpr double kLargestRatio = 15.0;

// The form repeated up to size characters, between a head and a tail.
QString Repeated(const QString& head, const QString& form, qsizetype size, const QString& tail = QString())
{
    // The head counts toward size; the tail is added afterwards and does not.
    QString page = head;
    page.reserve(size + tail.size());
    // Only whole copies of form are appended. With an empty head and a 16-character form, a size
    // of 100 gives 6 copies, 96 characters, and then the tail.
    while (page.size() + form.size() <= size)
        page += form;
    return page + tail;
}

// A project whose three stored pages are the given page: saved, read back and its tables rebuilt,
// as when such a project is opened.
void SaveLoadAndRebuild(const QString& page)
{
    const QString keyword = QStringLiteral("red shoes");
    CSearchResultTableData data;
    // The current keyword is set before the pages are stored, and the same string is used to
    // rebuild the loaded copy.
    data.SetCurrentKeyword(keyword);
    for (const char* engine : {"Google", "Yahoo", "Bing"})
        data.StoreSearchPage(keyword, QString::fromLatin1(engine), page);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seresults.bin"));
    // The pages go through a file, so saving, loading and the rebuild of the loaded copy are all
    // part of one read of this case.
    data.SaveToFile(path);
    CSearchResultTableData back;
    CArchiveReportList reports;
    // reports receives whatever LoadFromFile records; nothing here inspects it.
    back.LoadFromFile(path, reports);
    back.RebuildDerivedTables(keyword);
}

// A name, an input builder that takes a target size in characters, and a reader that consumes one
// input and discards the result.
struct WorstCase
{
    const char* name;
    std::function<QString(qsizetype)> input;
    std::function<void(const QString&)> read;
};

const std::vector<WorstCase>& Cases()
{
    // Built on the first call. main registers lambdas that hold references to these elements, so
    // the vector must stay alive and unchanged for the whole run.
    static const std::vector<WorstCase> cases = {
        {"GoogleManyItems",
         [](qsizetype n) {
             // Each item is 36 characters and a complete title link. The megabyte input holds
             // 29127 items and the tenth 2912.
             return Repeated(QString(), QStringLiteral("<h3 class=r><a href=\"http://x\">t</a>"), n);
         },
         [](const QString& page) { research::ParseGoogleResults(page); }},
        {"GoogleAttributesWithoutTags",
         [](qsizetype n) {
             // A single item marker comes after all the attribute text, as the tail.
             return Repeated(QString(), QStringLiteral("class=g "), n, QStringLiteral("<h3 class=r>"));
         },
         [](const QString& page) { research::ParseGoogleResults(page); }},
        {"GoogleUnclosedLists",
         [](qsizetype n) { return Repeated(QStringLiteral("<h3 class=r>"), QStringLiteral("<ol><olx"), n); },
         [](const QString& page) { research::ParseGoogleResults(page); }},
        {"GoogleUnclosedScripts",
         [](qsizetype n) { return Repeated(QStringLiteral("<h3 class=r>"), QStringLiteral("<script "), n); },
         [](const QString& page) { research::ParseGoogleResults(page); }},
        {"GoogleBasicItems",
         [](qsizetype n) {
             // Items in the basic-page form, read by ParseGoogleBasicResults rather than the main
             // parser.
             return Repeated(QString(), QStringLiteral("<p><a href=\"/url?q=http://x\">t</a>s<br></p>"), n);
         },
         [](const QString& page) { research::ParseGoogleBasicResults(page); }},
        {"GoogleCount",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("<div>About of about <b>1"), n); },
         [](const QString& page) { research::ParseGoogleResultCount(page); }},
        {"YahooSecondItemForm",
         [](qsizetype n) {
             // After the Web Results heading, each item has a res div and an h3, but no anchor and
             // no closing div.
             return Repeated(QStringLiteral("<h2>Web Results</h2>"),
                             QStringLiteral("<li><div class=\"res\"><h3>t</h3></li>"), n);
         },
         [](const QString& page) { research::ParseYahooResults(page); }},
        {"YahooTitleItems",
         [](qsizetype n) {
             // Items made only of a title heading, a stray closing span and a text fragment, with
             // no link.
             return Repeated(QString(), QStringLiteral("<h3 class=\"title\">t</h3>a.com</span>s</p>"), n);
         },
         [](const QString& page) { research::ParseYahooResults(page); }},
        // The page-feature readers: unfinished questions, related-search links, ads and answers.
        {"GoogleFeaturesUnclosedQuestions",
         [](qsizetype n) {
             // One finished title comes first. Every later question marker leaves its data-q quote
             // open.
             return Repeated(QStringLiteral("<h3 class=\"LC20lb\">t</h3>"),
                             QStringLiteral("<div class=\"related-question-pair\" data-q=\"q"), n);
         },
         [](const QString& page) { research::ReadGoogleFeatures(page); }},
        {"GoogleFeaturesRelatedLinks",
         [](qsizetype n) {
             // Each repeat opens an anchor into a /search?q= path and gives it text, but never
             // closes it.
             return Repeated(QString(), QStringLiteral("<a href=\"/search?q=a&amp;ved=2ahUKEwi\">a"), n);
         },
         [](const QString& page) { research::ReadGoogleFeatures(page); }},
        {"GoogleFeaturesUnclosedAds",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("<li class=\"ads-ad\"><cite>a"), n); },
         [](const QString& page) { research::ReadGoogleFeatures(page); }},
        {"BingFeaturesUnclosedQuestions",
         [](qsizetype n) {
             // After one b_algo item, question blocks whose text never reaches a closing tag.
             return Repeated(QStringLiteral("<li class=\"b_algo\">"),
                             QStringLiteral("<div class=\"df_qntext\">q"), n);
         },
         [](const QString& page) { research::ReadBingFeatures(page); }},
        {"YahooFeaturesRepeated",
         [](qsizetype n) {
             // Repeated compTitle anchors with no text and no closing tags.
             return Repeated(QString(), QStringLiteral("<div class=\"compTitle\"><a href=\"x\">"), n);
         },
         [](const QString& page) { research::ReadYahooFeatures(page); }},
        {"BingRssUnclosedItems",
         [](qsizetype n) {
             // Every item opens a title that never closes. Only one </item> comes, at the very
             // end.
             return Repeated(QString(), QStringLiteral("<item><title>t"), n, QStringLiteral("</item>"));
         },
         [](const QString& page) { research::ParseBingRss(page); }},
        {"BingSecondItemForm",
         [](qsizetype n) {
             // The head opens a results list and an h3 that stays open. The repeats are sb_tlst
             // blocks with titles but no links.
             return Repeated(QStringLiteral("<ul class=\"sb_results\"><h3>"),
                             QStringLiteral("<div class=\"sb_tlst\"><h3>t</h3>"), n);
         },
         [](const QString& page) { research::ParseBingResults(page); }},
        {"BingCount", [](qsizetype n) { return Repeated(QString(), QStringLiteral(" 1 results</span>"), n); },
         [](const QString& page) { research::ParseBingLinkCount(page); }},
        {"HtmlToTextUnclosedMarkers",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("<script<!--<style<&amp;&#"), n); },
         [](const QString& page) {
             // A local copy is handed to HtmlToText, so the shared input is the same for every
             // call.
             QString text = page;
             text::HtmlToText(text);
         }},
        {"DecodeEntitiesNestedAmpersands",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("&amp;amp;&#x&#9999999999;&lt"), n); },
         [](const QString& page) {
             // Here DecodeEntities gets true, while the 10 MB benchmark in the text bench passes
             // false.
             QString text = page;
             text::DecodeEntities(text, true);
         }},
        {"ExtractLinksAnchorsWithoutTargets",
         [](qsizetype n) {
             // Many anchor openings without an href come before the single anchor that has both a
             // target and text.
             return Repeated(QString(), QStringLiteral("<a <a x>"), n, QStringLiteral(" href=u>t</a>"));
         },
         [](const QString& page) {
             QStringList texts, targets;
             text::ExtractLinks(page, texts, targets);
         }},
        {"CharsetManyMetaTags",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("<meta charset="), n); },
         [](const QString& page) {
             // The input is all ASCII, so toLatin1 gives one byte per character for DecodePage.
             QString decoded;
             text::DecodePage(page.toLatin1(), decoded);
         }},
        {"SitePopReaders",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral(" of  of 12 resul"), n); },
         [](const QString& page) {
             // Three readers share one input of doubled " of " and a cut-off word. They run in
             // turn, so the measured time is their sum.
             sitepop::ParseBlekkoLinkCount(page);
             sitepop::ParseAltaVistaLinkCount(page);
             // l and r only receive the outputs of ParseAlexaData and are not read afterwards.
             qint64 l;
             int r;
             sitepop::ParseAlexaData(page, l, r);
         }},
        {"PageKeywords",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("<p>red shoes, blue shoes. </p>"), n); },
         [](const QString& page) { sitepop::ExtractPageKeywords(page); }},
        {"StoredProjectOfWorstPages",
         [](qsizetype n) {
             // The same item form as GoogleManyItems, but stored three times, saved, loaded and
             // rebuilt. The peak memory therefore also covers the project file and the rebuilt
             // tables.
             return Repeated(QString(), QStringLiteral("<h3 class=r><a href=\"http://x\">t</a>"), n);
         },
         [](const QString& page) { SaveLoadAndRebuild(page); }},
        {"GoogleCurrentTitlesWithoutLinks",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("<h3 class=\"LC20lb\">t</h3>"), n); },
         [](const QString& page) { research::ReadResults(QStringLiteral("Google"), page); }},
        {"GoogleCurrentUnfinishedAnchors",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("<a <h3 class=\"LC20lb\"></h3>"), n); },
         [](const QString& page) { research::ReadResults(QStringLiteral("Google"), page); }},
        {"GoogleCurrentUnclosedTitles",
         [](qsizetype n) {
             // Title headings opened inside unfinished anchors, with a single closing heading at
             // the end.
             return Repeated(QString(), QStringLiteral("<a <h3 class=\"LC20lb\">"), n,
                             QStringLiteral("</h3>"));
         },
         [](const QString& page) { research::ReadResults(QStringLiteral("Google"), page); }},
        {"YahooNestedSpans",
         [](qsizetype n) {
             // The first result holds spans nested up to a megabyte deep, closed once. A second,
             // plain result follows it.
             return Repeated(QStringLiteral("<div class=\"dd algo\"><h3><a href=\"http://x.test/\">"),
                             QStringLiteral("<span>"), n,
                             QStringLiteral("t</span></a></h3></div><div class=\"dd algo\"><h3>"
                                            "<a href=\"http://y.test/\">u</a></h3></div>"));
         },
         [](const QString& page) { research::ReadResults(QStringLiteral("Yahoo"), page); }},
        {"BingRssUnfinishedReferences",
         [](qsizetype n) {
             // The title is nothing but numeric reference openers, with no digits or semicolons.
             return Repeated(QStringLiteral("<item><title>"), QStringLiteral("&#"), n,
                             QStringLiteral("</title></item>"));
         },
         [](const QString& page) {
             // IsBlockedPage runs on the same page before the RSS parser, so its cost is counted
             // in this case too.
             research::IsBlockedPage(QStringLiteral("Bing"), page);
             research::ParseBingRss(page);
         }},
        {"ExtractLinksUnfinishedReferences",
         [](qsizetype n) {
             // The same openers as the previous case, placed inside an anchor's text and read
             // through ExtractLinks.
             return Repeated(QStringLiteral("<a href=x>"), QStringLiteral("&#"), n, QStringLiteral("</a>"));
         },
         [](const QString& page) {
             QStringList texts, targets;
             text::ExtractLinks(page, texts, targets);
         }},
        {"HtmlToTextUnfinishedReferences",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("&#"), n); },
         [](const QString& page) {
             QString text = page;
             text::HtmlToText(text);
         }},
        {"PlannerLineLeadingSpaces",
         [](qsizetype n) { return QString(QString(n, u' ') + QStringLiteral("x,1")); },
         [](const QString& line) { kwdb::SplitImportLine(line); }},
        {"PlannerLineQuotes",
         [](qsizetype n) { return Repeated(QString(), QStringLiteral("\"a\"\",\""), n); },
         [](const QString& line) { kwdb::SplitImportLine(line); }},
    };
    // Returned by reference to the static, so every caller shares one set of cases.
    return cases;
}

// CPU time of this thread, which a busy machine disturbs far less than wall time.
double ThreadSeconds()
{
    // CLOCK_THREAD_CPUTIME_ID counts only the CPU time of the calling thread, so work done on
    // other threads is not included.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds plus nanoseconds as one double: 2 s and 500000000 ns give 2.5.
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double SecondsOf(const WorstCase& worst, const QString& input)
{
    // One call of the case's reader, with no repetition. The input is already built before start
    // is taken.
    const double start = ThreadSeconds();
    worst.read(input);
    return ThreadSeconds() - start;
}

// The median ratio of each case's last run (the one reported), for the check at the end.
std::map<std::string, double>& Ratios()
{
    // std::map keeps the names sorted, so main reports failing cases in name order.
    static std::map<std::string, double> ratios;
    return ratios;
}

// Each iteration reads the tenth and the whole input one after the other, so that both see the
// same machine; "10x/1x" is the median of the per-iteration ratios (linear: about 10).
void RunCase(benchmark::State& state, const WorstCase& worst)
{
    // Both inputs are built before any timing. They are at most 104857 and 1048576 characters,
    // plus the tail.
    const QString tenth = worst.input(kTenth);
    const QString whole = worst.input(kWhole);
    // Peak memory is measured once, on the whole input only, before the timed iterations.
    const qint64 peak = PeakGrowth([&] { worst.read(whole); });
    std::vector<double> ratios;
    for (auto _ : state) {
        const double small = SecondsOf(worst, tenth);
        const double large = SecondsOf(worst, whole);
        // With UseManualTime, the time reported is this value, the megabyte read alone. The
        // tenth's time only feeds the ratio.
        state.SetIterationTime(large);
        // The small time is floored at 1e-9 s, so a read too fast to register gives a large finite
        // ratio instead of a division by zero.
        ratios.push_back(large / qMax(small, 1e-9));
    }
    std::sort(ratios.begin(), ratios.end());
    // For an even count this takes the upper middle: with 8 sorted ratios it takes index 4. With
    // no iterations the median is 0, which can never fail the check.
    const double median = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    state.counters["10x/1x"] = median;
    // Peak growth per UTF-16 byte of the whole input. 1048576 characters are 2097152 bytes, so a
    // peak growth of 4194304 bytes shows as 2.
    state.counters["peak/input"] = double(peak) / double(whole.size() * sizeof(QChar));
    // Only the whole input counts toward bytes processed, matching the time that is reported.
    state.SetBytesProcessed(state.iterations() * whole.size() * qint64(sizeof(QChar)));
    // Overwrites any earlier entry for this name, so the check in main sees only the last run.
    Ratios()[worst.name] = median;
}

} // namespace

int main(int argc, char** argv)
{
    // One benchmark per case. Each lambda captures its case by reference into the static vector,
    // which lives until exit.
    for (const WorstCase& worst : Cases()) {
        benchmark::RegisterBenchmark(worst.name, [&worst](benchmark::State& state) { RunCase(state, worst); })
            ->UseManualTime()
            ->MinTime(4.0)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // status stays 0 unless some case's median is above kLargestRatio. Every such case is printed,
    // not only the first.
    int status = 0;
    for (const auto& [name, ratio] : Ratios()) {
        if (ratio > kLargestRatio) {
            std::fprintf(stderr, "%s: 10x the input took %.1fx the time (at most %.0fx)\n", name.c_str(),
                         ratio, kLargestRatio);
            status = 1;
        }
    }
    // A nonzero exit makes the run fail when any case took more than 15 times as long for 10 times
    // the input.
    return status;
}
