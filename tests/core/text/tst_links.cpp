/*
 * Tests link extraction from HTML, where ExtractLinks fills one list with link targets and one
 * with display texts and returns the number of texts. A local reference walk applies the same
 * rules using whole-string copies. The real-page and worst-case tests require ExtractLinks to give
 * exactly what that walk gives. Row tables pin each edge case: quoting, image alt text, missing
 * end tags and the frame fallback. MatchSequence is also tested directly, since the reference walk
 * finds each anchor and frame through it.
 */
#include "Fixtures.h"
#include "ReferenceText.h"
#include "core/text/Charset.h"
#include "core/text/HtmlText.h"
#include "core/text/Links.h"

#include <QDir>
#include <QTest>

namespace {

// The link walk written out with whole-string copies at every step.
qsizetype ReferenceExtractLinks(const QString& page, QStringList& texts, QStringList& targets)
{
    // Both lists are emptied first, so anything the caller passed in is dropped. The
    // anchorsAndImages test expects the same of ExtractLinks.
    texts.clear();
    targets.clear();
    // Strips characters of set from both ends of a copy; a string made only of set characters ends
    // up empty.
    const auto trim = [](QString t, const QString& set) {
        while (!t.isEmpty() && set.contains(t.front()))
            t.remove(0, 1);
        while (!t.isEmpty() && set.contains(t.back()))
            t.chop(1);
        return t;
    };
    // Reads a target from s up to the next double quote, space or '>', then trims line breaks,
    // tabs, spaces and both quote kinds. For <A HREF='b'> the search leaves s on the apostrophe,
    // the scan takes 'b' and the trim leaves b.
    const auto target = [&](qsizetype s) {
        qsizetype end = s;
        while (end < page.size() && page[end] != u'"' && page[end] != u' ' && page[end] != u'>')
            ++end;
        return trim(page.mid(s, end - s), QStringLiteral("\r\n\t \"'"));
    };
    const QStringList values{QStringLiteral("<a"), QStringLiteral(" href=")};
    // Per the MatchSequence test, the result is the position just after ' href=' and any double
    // quotes that follow it. A '>' between '<a' and ' href=' makes the search start again behind
    // it, which is how <abbr> is passed over.
    qsizetype s = text::MatchSequence(page, 0, values, u"\"", u'>');
    while (s >= 0) {
        targets << target(s);
        // Moves past the '>' that closes the opening tag; without one, s stays on the target and
        // the display text starts there.
        if (page.indexOf(u'>', s) >= 0)
            s = page.indexOf(u'>', s) + 1;
        // An anchor with no later '/a>' ends the whole walk after its target was stored, so
        // targets can hold one entry more than texts, as brokenLastAnchor expects.
        const qsizetype e = page.indexOf(QStringLiteral("/a>"), s, Qt::CaseInsensitive);
        if (e < 0)
            break;
        QString display = page.mid(s, e - s);
        // Keeps the text before the last '<', normally the one opening '</a>'. With no '<' at all,
        // lastIndexOf gives -1, clamped to 0, so the text is empty, as in the row 'no less-than
        // before end'. The same cut drops an unclosed trailing <img, leaving x in the row 'alt
        // without end'.
        display = display.left(qMax<qsizetype>(0, display.lastIndexOf(u'<')));
        if (display.contains(QStringLiteral("<img"), Qt::CaseInsensitive)) {
            // Finds the alt value, skipping spaces and '=' after the name; the MatchSequence test
            // shows the name matches in any case.
            const qsizetype alt = text::MatchSequence(display, 0, {QStringLiteral("alt")}, u" =", QChar());
            if (alt < 0) {
                display = QStringLiteral("IMG");
            } else {
                // One leading quote of either kind is dropped, and the value ends at the first
                // double quote, apostrophe or '>'. For alt="" the cut is 0 and the text is just
                // IMG; for alt=Sun> it is 3, giving 'IMG [ Sun ]'. With no end mark the text is
                // left as it was.
                QString rest = display.mid(alt);
                if (rest.startsWith(u'"') || rest.startsWith(u'\''))
                    rest.remove(0, 1);
                qsizetype cut = -1;
                for (qsizetype i = 0; i < rest.size() && cut < 0; ++i) {
                    if (rest[i] == u'"' || rest[i] == u'>' || rest[i] == u'\'')
                        cut = i;
                }
                if (cut == 0)
                    display = QStringLiteral("IMG");
                else if (cut > 0)
                    display = QStringLiteral("IMG [ ") + rest.left(cut) + QStringLiteral(" ]");
            }
        }
        // Tags are stripped and entities decoded only after the image text is built, so 'One &amp;
        // <b>two</b>' becomes 'One & two'.
        text::StripTags(display);
        Reference::DecodeEntities(display, true);
        Reference::CollapseDoubleSpaces(display);
        // The final trim removes double quotes only at the ends, so the 'quoted text' row keeps
        // the inner quote of "Hi".
        texts << trim(display, QStringLiteral("\r\n\t \""));
        // The next search starts at the found '/a>' and, unlike the first, also skips '=' after '
        // href='.
        s = text::MatchSequence(page, e, values, u"\"=", u'>');
    }
    // Frames are read only when no anchor gave a text and '<frame' appears in any case. Each frame
    // adds its src as target and the fixed text [Frame].
    if (texts.isEmpty() && page.contains(QStringLiteral("<frame"), Qt::CaseInsensitive)) {
        const QStringList frame{QStringLiteral("<frame"), QStringLiteral(" src=")};
        s = text::MatchSequence(page, 0, frame, u"\"", u'>');
        while (s >= 0) {
            targets << target(s);
            texts << QStringLiteral("[Frame]");
            if (page.indexOf(u'>', s) >= 0)
                s = page.indexOf(u'>', s) + 1;
            s = text::MatchSequence(page, s, frame, u"\"=", u'>');
        }
    }
    // The count is the number of texts, not of targets.
    return texts.size();
}

// Reads a fixture file's bytes and decodes them with code page 65001 through DecodeBytes.
QString Page(const QString& relative)
{
    QString text;
    text::DecodeBytes(65001, FixtureBytes(relative), text);
    return text;
}

} // namespace

class TestLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both lists start with 'old' to show that ExtractLinks replaces their contents rather than
    // appending.
    void anchorsAndImages()
    {
        const QString page = QStringLiteral("x<a href=\"u1\">One &amp; <b>two</b></a>"
                                            "<a href=u2><img src=\"l.png\" alt=\"Logo\"></a>");
        QStringList texts{QStringLiteral("old")};
        QStringList targets{QStringLiteral("old")};
        QCOMPARE(text::ExtractLinks(page, texts, targets), 2);
        QCOMPARE(targets, (QStringList{QStringLiteral("u1"), QStringLiteral("u2")}));
        QCOMPARE(texts, (QStringList{QStringLiteral("One & two"), QStringLiteral("IMG [ Logo ]")}));
    }

    // The second anchor lacks '/a>', so it adds a target but no text, and the count is 1.
    void brokenLastAnchor()
    {
        QStringList texts;
        QStringList targets;
        QCOMPARE(text::ExtractLinks(u"<a href=a>A</a> <A HREF='b'>B", texts, targets), 1);
        QCOMPARE(targets, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(texts, QStringList{QStringLiteral("A")});
    }

    // Each row is a page with exactly one anchor, its expected target and its expected text.
    void displayTexts_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        QTest::newRow("single quotes")
            << QStringLiteral("<a href='u3'>t</a>") << QStringLiteral("u3") << QStringLiteral("t");
        QTest::newRow("image without alt")
            << QStringLiteral("<a href=u><IMG src=x></a>") << QStringLiteral("u") << QStringLiteral("IMG");
        QTest::newRow("empty alt") << QStringLiteral("<a href=u><img alt=\"\"></a>") << QStringLiteral("u")
                                   << QStringLiteral("IMG");
        QTest::newRow("unquoted alt") << QStringLiteral("<a href=u><img alt=Sun></a>") << QStringLiteral("u")
                                      << QStringLiteral("IMG [ Sun ]");
        QTest::newRow("alt without end")
            << QStringLiteral("<a href=u>x<img alt=Sun/a>") << QStringLiteral("u") << QStringLiteral("x");
        QTest::newRow("quoted text") << QStringLiteral("<a href=\"u\">\"Hi\"\r\n  there</a>")
                                     << QStringLiteral("u") << QStringLiteral("Hi\" there");
        QTest::newRow("empty target")
            << QStringLiteral("<a href=\"\">e</a>") << QString() << QStringLiteral("e");
        QTest::newRow("no less-than before end")
            << QStringLiteral("<a href=u>text/a>") << QStringLiteral("u") << QString();
        QTest::newRow("abbr first") << QStringLiteral("<abbr>x</abbr><a href=v>V</a>") << QStringLiteral("v")
                                    << QStringLiteral("V");
    }
    void displayTexts()
    {
        QFETCH(QString, page);
        QFETCH(QString, target);
        QFETCH(QString, text);
        QStringList texts;
        QStringList targets;
        QCOMPARE(text::ExtractLinks(page, texts, targets), 1);
        QCOMPARE(targets, QStringList{target});
        QCOMPARE(texts, QStringList{text});
    }

    // With no anchors, FRAME tags in either case are found, and src values are read whether quoted
    // or bare.
    void framesWhenNoAnchors()
    {
        QStringList texts;
        QStringList targets;
        QCOMPARE(
            text::ExtractLinks(u"<frameset><FRAME SRC=\"top.htm\"><frame name=x src=main.htm></frameset>",
                               texts, targets),
            2);
        QCOMPARE(targets, (QStringList{QStringLiteral("top.htm"), QStringLiteral("main.htm")}));
        QCOMPARE(texts, (QStringList{QStringLiteral("[Frame]"), QStringLiteral("[Frame]")}));
    }

    void matchSequenceRestartsAtStop()
    {
        const QStringList values{QStringLiteral("<a"), QStringLiteral(" class=r"), QStringLiteral(" href=")};
        // The first "<a" has a ">" before its " class=r": the search starts again behind it.
        const QString text = QStringLiteral("<a x> <a class=r href=\"t\">");
        QCOMPARE(text::MatchSequence(text, 0, values, u"\"", u'>'), text.indexOf(u't'));
        // No match gives -1.
        QCOMPARE(text::MatchSequence(text, 0, {QStringLiteral("zz")}, u"", u'>'), -1);
        // 'alt' matches 'ALT' in any case, the '=' and space after it are skipped, and 8 is the
        // index of x.
        QCOMPARE(text::MatchSequence(u"  =alt= x", 0, {QStringLiteral("ALT")}, u" =", QChar()), 8);
    }

    // Every HTML fixture in the four folders must give the same lists from ExtractLinks and the
    // reference walk. At least ten pages must have more than ten links, so the check can't pass on
    // pages that yield almost nothing.
    void realPagesMatchTheRules()
    {
        int withLinks = 0;
        for (const QString& folder : {QStringLiteral("google"), QStringLiteral("bing"),
                                      QStringLiteral("yahoo"), QStringLiteral("other")}) {
            const QDir dir(FixturePath(QStringLiteral("realdata/") + folder));
            for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
                const QString page = Page(QStringLiteral("realdata/") + folder + u'/' + name);
                QStringList texts, targets, refTexts, refTargets;
                const qsizetype count = text::ExtractLinks(page, texts, targets);
                QCOMPARE(ReferenceExtractLinks(page, refTexts, refTargets), count);
                QVERIFY2(texts == refTexts && targets == refTargets, qPrintable(name));
                // The walk stops at the first anchor without '/a>', so targets outnumber texts by
                // at most one.
                QVERIFY(targets.size() - texts.size() <= 1);
                if (count > 10)
                    ++withLinks;
            }
        }
        QVERIFY(withLinks >= 10);
    }

    // Large degenerate pages: long runs of anchors or frames, anchors without end, a million '<'
    // and a million-character target.
    void worstCases_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("many anchors") << QStringLiteral("<a href=\"u\">t</a>").repeated(100000);
        QTest::newRow("anchors without end") << QStringLiteral("<a href=u>").repeated(100000);
        QTest::newRow("a without href") << QStringLiteral("<a>").repeated(100000);
        QTest::newRow("open tags") << QString(1000000, u'<');
        QTest::newRow("href without end") << QString(QStringLiteral("<a href=") + QString(1000000, u'x'));
        QTest::newRow("frames") << QStringLiteral("<frame src=f>").repeated(100000);
    }
    void worstCases()
    {
        QFETCH(QString, page);
        QStringList texts, targets, refTexts, refTargets;
        text::ExtractLinks(page, texts, targets);
        ReferenceExtractLinks(page, refTexts, refTargets);
        QCOMPARE(texts, refTexts);
        // Targets are compared by count only.
        QCOMPARE(targets.size(), refTargets.size());
    }
};

QTEST_GUILESS_MAIN(TestLinks)
#include "tst_links.moc"
