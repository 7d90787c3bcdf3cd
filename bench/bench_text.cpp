/*
 * Times the text helpers on real result-page fixtures, concatenated and repeated to 10 or 40
 * million characters. A case-insensitive indexOf gives the cost of one pass. Hand-built worst-case
 * inputs at n and 4n show how each helper grows. Cases that change the text in place work on a
 * copy of the input, and the large cases pause the timer while copying.
 */
#include "Fixtures.h"
#include "core/text/Charset.h"
#include "core/text/HtmlText.h"
#include "core/text/Links.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype kMegabyte = 1000 * 1000;

// Real result pages, repeated up to at least the wanted size (in characters).
QString RealPages(qsizetype size)
{
    // Filled once and kept in a function-local static; later calls only repeat and cut it.
    static QString pages;
    if (pages.isEmpty()) {
        const QDir dir(FixturePath(QStringLiteral("realdata/google")));
        for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
            QString page;
            // Every fixture is decoded with the same code page value, whatever charset the page
            // itself declares.
            text::DecodeBytes(65001, FixtureBytes(QStringLiteral("realdata/google/") + name), page);
            pages += page;
        }
    }
    QString text;
    // Whole copies are appended, and left cuts the result to size. A request for 10 MB therefore
    // returns exactly 10000000 characters.
    while (text.size() < size)
        text += pages;
    return text.left(size);
}

// What one pass over the text costs: a case-insensitive search for a marker that is not there.
void BM_BaselineScan(benchmark::State& state)
{
    // Ranges 1 and 4 give 10 and 40 million characters, since kMegabyte is 1000 * 1000.
    const QString page = RealPages(state.range(0) * 10 * kMegabyte);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.indexOf(QStringLiteral("<no-such-marker"), 0, Qt::CaseInsensitive));
    state.SetLabel("10 MB x range");
}
BENCHMARK(BM_BaselineScan)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_HtmlToText(benchmark::State& state)
{
    const QString page = RealPages(state.range(0) * 10 * kMegabyte);
    for (auto _ : state) {
        // The copy of the input is not part of the conversion.
        state.PauseTiming();
        QString text = page;
        // detach forces the private copy now, so HtmlToText does not pay for copy-on-write inside
        // the timed section.
        text.detach();
        state.ResumeTiming();
        text::HtmlToText(text);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetLabel("10 MB x range");
}
BENCHMARK(BM_HtmlToText)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_DecodeEntities(benchmark::State& state)
{
    const QString page = RealPages(10 * kMegabyte);
    for (auto _ : state) {
        state.PauseTiming();
        QString text = page;
        text.detach();
        state.ResumeTiming();
        // The false flag is passed unchanged. Each pass works on a fresh copy, so every pass sees
        // the original entities.
        benchmark::DoNotOptimize(text::DecodeEntities(text, false));
    }
}
BENCHMARK(BM_DecodeEntities)->Unit(benchmark::kMillisecond);

// Worst cases, each at n and 4n: tags, an unclosed comment, one character repeated.
void BM_RemoveSectionsTags(benchmark::State& state)
{
    // Each "<b>x</b>" is 8 characters with two tags, so 100000 repeats are 800000 characters and
    // 200000 sections.
    const QString page = QStringLiteral("<b>x</b>").repeated(state.range(0));
    for (auto _ : state) {
        // Unlike the 10 MB cases, the timer is not paused here. The assignment only shares the
        // buffer, so any deep copy made on the first write falls inside the timed call.
        QString text = page;
        text::RemoveSections(text, u"<", u">");
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_RemoveSectionsTags)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_HtmlToTextUnclosedComment(benchmark::State& state)
{
    // The comment opener is never closed, so all the tags after it lie inside one open comment.
    const QString page =
        QString(QStringLiteral("<!--") + QStringLiteral("<i>x</i>").repeated(state.range(0)));
    for (auto _ : state) {
        QString text = page;
        text::HtmlToText(text);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_HtmlToTextUnclosedComment)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_HtmlToTextOneCharacter(benchmark::State& state)
{
    // One ampersand repeated 1 or 4 million times, none followed by an entity name.
    const QString page(state.range(0), u'&');
    for (auto _ : state) {
        QString text = page;
        text::HtmlToText(text);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_HtmlToTextOneCharacter)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);

void BM_ExtractLinks(benchmark::State& state)
{
    // Each repeat is one anchor whose text holds an entity and a nested tag.
    const QString page =
        QStringLiteral("<a href=\"http://a.test/p\">One &amp; <b>two</b></a> ").repeated(state.range(0));
    for (auto _ : state) {
        QStringList texts;
        QStringList targets;
        benchmark::DoNotOptimize(text::ExtractLinks(page, texts, targets));
    }
}
BENCHMARK(BM_ExtractLinks)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_ExtractLinksUnclosed(benchmark::State& state)
{
    // Anchors that never close: the walk stops at the first one.
    const QString page = QStringLiteral("<a href=u>").repeated(state.range(0));
    for (auto _ : state) {
        QStringList texts;
        QStringList targets;
        benchmark::DoNotOptimize(text::ExtractLinks(page, texts, targets));
    }
}
BENCHMARK(BM_ExtractLinksUnclosed)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_ExtractLinksRealPages(benchmark::State& state)
{
    // The same cached fixture pages as above, cut to 10 million characters.
    const QString page = RealPages(10 * kMegabyte);
    for (auto _ : state) {
        QStringList texts;
        QStringList targets;
        benchmark::DoNotOptimize(text::ExtractLinks(page, texts, targets));
    }
    state.SetLabel("10 MB");
}
BENCHMARK(BM_ExtractLinksRealPages)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
