/*
 * QtTest cases that hold the text:: HTML functions both to the slow Reference versions and to
 * literal expected output. Inputs come from hand-written rows, fixture pages below 90000 bytes,
 * 1500 seeded random texts built from markup fragments, and worst-case inputs whose cost grows
 * quickly under repeated passes. Where both checks are made, a row compares the fast result to the
 * literal and to the Reference result. The rows pin the rules, and the Reference pins every other
 * input. A separate copy of the input is made for each call because the functions edit their
 * argument in place.
 */
#include "Fixtures.h"
#include "ReferenceText.h"
#include "core/text/Charset.h"
#include "core/text/HtmlText.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

namespace {

QString Page(const QString& relative)
{
    QString text;
    // Fixtures are decoded as UTF-8 through code page 65001, and the success flag is ignored.
    text::DecodeBytes(65001, FixtureBytes(relative), text);
    return text;
}

// Small real pages (the word-for-word rules restart from the beginning after each removal, so
// they are slow on the large ones).
QStringList SmallRealPages()
{
    QStringList pages;
    for (const QString& folder : {QStringLiteral("google"), QStringLiteral("bing"), QStringLiteral("yahoo"),
                                  QStringLiteral("other")}) {
        const QDir dir(FixturePath(QStringLiteral("realdata/") + folder));
        for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.html")}, QDir::Files)) {
            // Only files under 90000 bytes are kept.
            if (info.size() < 90000)
                pages << QStringLiteral("realdata/") + folder + u'/' + info.fileName();
        }
    }
    return pages;
}

// Random texts over the characters the rules care about.
QString RandomText(QRandomGenerator& random, int maxLength)
{
    static const QStringList pieces = {
        QStringLiteral("<"),      QStringLiteral(">"),        QStringLiteral("<!--"),
        QStringLiteral("-->"),    QStringLiteral("<script"),  QStringLiteral("</SCRIPT>"),
        QStringLiteral("<style"), QStringLiteral("</style>"), QStringLiteral("&"),
        QStringLiteral("&amp;"),  QStringLiteral("lt;"),      QStringLiteral("#39;"),
        QStringLiteral("&#1"),    QStringLiteral("49;"),      QStringLiteral("\u00C2"),
        QStringLiteral(" "),      QStringLiteral("  "),       QStringLiteral("\n"),
        QStringLiteral("\r\n"),   QStringLiteral("\t"),       QStringLiteral("<br>"),
        QStringLiteral("<BR>"),   QStringLiteral("<p>"),      QStringLiteral("</TR>"),
        QStringLiteral("#1050;"), QStringLiteral("ndash;"),   QStringLiteral("&#x41A;"),
        QStringLiteral("x"),      QStringLiteral("Word"),     QStringLiteral("nbsp;"),
        QStringLiteral("-"),      QStringLiteral("\u00E9"),   QString(QChar(0)),
        QString(QChar(0xD800)),   QStringLiteral("&#xF6;"),
    };
    QString text;
    // bounded(maxLength) yields 0 to maxLength-1 pieces, so the empty text is among the inputs.
    const int count = random.bounded(maxLength);
    for (int i = 0; i < count; ++i)
        text += pieces[random.bounded(pieces.size())];
    return text;
}

} // namespace

class TestHtmlText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodeEntities_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("toSpaces");
        QTest::addColumn<QString>("decoded");
        // Every row is checked against both the literal result and Reference::DecodeEntities.
        QTest::newRow("double escape") << QStringLiteral("a&amp;lt;b") << false << QStringLiteral("a&lt;b");
        QTest::newRow("quotes") << QStringLiteral("&quot;x&quot;") << false << QStringLiteral("\"x\"");
        QTest::newRow("146") << QStringLiteral("A&#146;s") << false << QStringLiteral("A's");
        QTest::newRow("160 and named")
            << QStringLiteral("&#160;&hellip;&ndash;") << false << QStringLiteral(" \u2026\u2013");
        QTest::newRow("Russian title") << QStringLiteral("&#1050;&#1072;&#x43A; &#X41A;") << false
                                       << QStringLiteral("\u041A\u0430\u043A \u041A");
        QTest::newRow("outside the first plane")
            << QStringLiteral("&#128512;") << false << QStringLiteral("\U0001F600");
        QTest::newRow("Windows-1252 range")
            << QStringLiteral("&#150;&#151;&#133;") << false << QStringLiteral("\u2013\u2014\u2026");
        QTest::newRow("double escape of a left-over reference")
            << QStringLiteral("&amp;ndash;&amp;#1050;") << false << QStringLiteral("&ndash;&#1050;");
        QTest::newRow("no character named")
            << QStringLiteral("&#0;&#xD800;&#1114112;&nosuch;&ndash&#12a;&;&#;R&D;") << false
            << QStringLiteral("&#0;&#xD800;&#1114112;&nosuch;&ndash&#12a;&;&#;R&D;");
        QTest::newRow("names are case-sensitive")
            << QStringLiteral("&Alpha;&alpha;&ALPHA;") << false << QStringLiteral("\u0391\u03B1&ALPHA;");
        QTest::newRow("0160") << QStringLiteral("a&#0160;b") << false << QStringLiteral("a b");
        QTest::newRow("line breaks") << QStringLiteral("a\r\nb") << true << QStringLiteral("a  b");
        QTest::newRow("line breaks kept") << QStringLiteral("a\r\n\tb") << false << QStringLiteral("a\r\n b");
        // The expected result is "' ". "&amp;" becomes the marker, then the marker plus "#39;"
        // gives an apostrophe and the marker plus "#149;" gives a space.
        QTest::newRow("amp makes later ref") << QStringLiteral("&amp;#39;&amp;#149;") << false
                                             << QStringLiteral("'' ").left(1) + QStringLiteral(" ");
        QTest::newRow("A circumflex joins") << QStringLiteral("&#1\u00C249;") << false << QStringLiteral(" ");
        QTest::newRow("German") << QStringLiteral("&Uuml;&szlig;&euro;&#xFC;") << false
                                << QStringLiteral("\u00DC\u00DF\u20AC\u00FC");
        QTest::newRow("HTML names") << QStringLiteral("&check;&Tab;&NotEqualTilde;&lang;") << false
                                    << QStringLiteral("\u2713\t\u2242\u0338\u2329");
        // Some names decode without a semicolon, here copy, amp, lt, gt and AElig, yet "&ndash" in
        // an earlier row does not.
        QTest::newRow("first names without semicolon") << QStringLiteral("&copy 2020 &amp &lt&gt.&AElig")
                                                       << false << QStringLiteral("\u00A9 2020 & <>.\u00C6");
        // Those names stay as written when a letter, digit or "=" follows, and names such as check
        // and hellip need their semicolon.
        QTest::newRow("not before letters, digits or =")
            << QStringLiteral("?a=1&copy=2&ampx&notit&copy2 &check &hellip") << false
            << QStringLiteral("?a=1&copy=2&ampx&notit&copy2 &check &hellip");
        QTest::newRow("empty") << QString() << true << QString();
    }
    void decodeEntities()
    {
        QFETCH(QString, text);
        QFETCH(bool, toSpaces);
        QFETCH(QString, decoded);
        QString expected = text;
        Reference::DecodeEntities(expected, toSpaces);
        text::DecodeEntities(text, toSpaces);
        QCOMPARE(text, decoded);
        QCOMPARE(text, expected);
    }

    void decodeEntitiesCountsTheLastReference()
    {
        QString text = QStringLiteral("&#xF6;&#xF6; &amp;#xF6;");
        // The return value is 3, matching the three ö in the output, one of which was reached
        // through "&amp;".
        QCOMPARE(text::DecodeEntities(text, false), 3);
        QCOMPARE(text, QStringLiteral("\u00F6\u00F6 \u00F6"));
    }

    void sharedCopiesStayUntouched()
    {
        // QString copies share data until written, so each function must detach its argument for
        // original to keep its text.
        const QString original = QStringLiteral("<p>a&amp;b<i>c</i>");
        QString copy = original;
        text::DecodeEntities(copy, false);
        QString other = original;
        text::RemoveSections(other, u"<", u">");
        QString page = original;
        text::HtmlToText(page);
        QCOMPARE(original, QStringLiteral("<p>a&amp;b<i>c</i>"));
        QCOMPARE(copy, QStringLiteral("<p>a&b<i>c</i>"));
        // Each tag becomes one space, giving " a&amp;b c ", and RemoveSections does not decode
        // entities.
        QCOMPARE(other, QStringLiteral(" a&amp;b c "));
        QCOMPARE(page, QStringLiteral("a&b c"));
    }

    void punctuationToSpaces()
    {
        QString text = QStringLiteral("  a.b--c \u00BBd\u00AB (e) 50% #1 @x $y ~z _w `v' ");
        text::PunctuationToSpaces(text);
        // Dots, hyphens, guillemets and parentheses turn into spaces, runs collapse and the ends
        // are trimmed. The characters %, #, @, $, ~, _, ` and ' stay.
        QCOMPARE(text, QStringLiteral("a b c d e 50% #1 @x $y ~z _w `v'"));
    }

    void collapseDoubleSpaces()
    {
        QString text = QStringLiteral("a    b");
        text::CollapseDoubleSpaces(text);
        QCOMPARE(text, QStringLiteral("a b"));

        // Only the first 256 characters are searched, so the spaces after 300 x's stay.
        const QString late = QString(300, u'x') + QStringLiteral("    y");
        text = late;
        text::CollapseDoubleSpaces(text);
        QCOMPARE(text, late);

        // A run crossing the 256th character keeps the part beyond it.
        text = QString(250, u'x') + QString(10, u' ') + u'y';
        QString expected = text;
        Reference::CollapseDoubleSpaces(expected);
        text::CollapseDoubleSpaces(text);
        QCOMPARE(text, expected);
        // Indices 250 to 254 start pairs inside the window and each one removes a space, so 10
        // spaces become 5.
        QCOMPARE(text, QString(250, u'x') + QString(5, u' ') + u'y');
    }

    void collapseRuns()
    {
        QString text = QStringLiteral("\n\na\n\n\nb\n");
        text::CollapseRuns(text, u'\n');
        // Each run of line breaks shrinks to one, including the runs at both ends, and nothing is
        // trimmed.
        QCOMPARE(text, QStringLiteral("\na\nb\n"));
    }

    void stripTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stripped");
        // Nesting is counted: "<b<c>d>" closes at depth zero, and a ">" outside any tag stays, so
        // the result is "ae>f". Unlike RemoveSections, no space is put in.
        QTest::newRow("nested") << QStringLiteral("a<b<c>d>e>f") << QStringLiteral("ae>f");
        // An unclosed "<" drops the rest of the text.
        QTest::newRow("unclosed") << QStringLiteral("x<y") << QStringLiteral("x");
        QTest::newRow("plain") << QStringLiteral("a > b") << QStringLiteral("a > b");
        QTest::newRow("nul is a character")
            << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("<b>c"))
            << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("c"));
    }
    void stripTags()
    {
        QFETCH(QString, text);
        QFETCH(QString, stripped);
        text::StripTags(text);
        QCOMPARE(text, stripped);
    }

    void removeSections_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("result");
        QTest::newRow("unclosed tag stays") << QStringLiteral("a<b>c<d") << QStringLiteral("<")
                                            << QStringLiteral(">") << QStringLiteral("a c<d");
        // The first start runs to the first end after it and swallows the inner "<!--", while the
        // final unclosed start stays.
        QTest::newRow("unclosed comment") << QStringLiteral("a<!--b<!--c-->d<!--e") << QStringLiteral("<!--")
                                          << QStringLiteral("-->") << QStringLiteral("a d<!--e");
        QTest::newRow("no end at all") << QStringLiteral("a<!--b") << QStringLiteral("<!--")
                                       << QStringLiteral("-->") << QStringLiteral("a<!--b");
        QTest::newRow("end inside start") << QStringLiteral("x<!-->y") << QStringLiteral("<!--")
                                          << QStringLiteral("-->") << QStringLiteral("x y");
        QTest::newRow("case") << QStringLiteral("a<SCRIPT>x</Script>b") << QStringLiteral("<script")
                              << QStringLiteral("</script>") << QStringLiteral("a b");
        // Spaces in a marker are matched literally. "b c" does not occur, so nothing changes.
        QTest::newRow("space completes start") << QStringLiteral("ab[x]c") << QStringLiteral("b c")
                                               << QStringLiteral("c") << QStringLiteral("ab[x]c");
        // "b [1]" and then "b [2]" each become a space after "x", giving "x  ".
        QTest::newRow("marker with space") << QStringLiteral("xb [1]b [2]") << QStringLiteral("b ")
                                           << QStringLiteral("]") << QStringLiteral("x  ");
        QTest::newRow("empty marker")
            << QStringLiteral("abc") << QString() << QStringLiteral("c") << QStringLiteral("abc");
    }
    void removeSections()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, result);
        QString expected = text;
        // The reference is not run for an empty start, and the fast function must then leave the
        // text unchanged.
        if (!start.isEmpty())
            Reference::RemoveSections(expected, start, end);
        text::RemoveSections(text, start, end);
        QCOMPARE(text, result);
        QCOMPARE(text, expected);
    }

    void extractBetween()
    {
        QString result = QStringLiteral("old");
        // Tags match case-insensitively. The content has entities decoded and CR and LF each
        // become a space, so "x&amp;\r\ny" gives "x&  y".
        QVERIFY(text::ExtractBetween(u"<B>x&amp;\r\ny</b>", u"<b>", u"</B>", result));
        QCOMPARE(result, QStringLiteral("x&  y"));
        result = QStringLiteral("old");
        // A missing start or a missing end returns false and leaves result untouched.
        QVERIFY(!text::ExtractBetween(u"<b>x", u"<b>", u"</b>", result));
        QVERIFY(!text::ExtractBetween(u"x</b>", u"<b>", u"</b>", result));
        QCOMPARE(result, QStringLiteral("old"));
    }

    void extractAllBetweenOverlaps()
    {
        QStringList list{QStringLiteral("kept")};
        // Each "[" starts its own section up to the next "]", so "[a[b]" gives both "a[b" and "b".
        // The return is 4, the list size including the kept entry.
        QCOMPARE(text::ExtractAllBetween(u"[a[b]c[d]", list, u"[", u"]"), 4);
        QCOMPARE(list, (QStringList{QStringLiteral("kept"), QStringLiteral("a[b"), QStringLiteral("b"),
                                    QStringLiteral("d")}));
        list.clear();
        // The unclosed "[b" adds nothing, leaving 1 entry.
        QCOMPARE(text::ExtractAllBetween(u"[a][b", list, u"[", u"]"), 1);
    }

    void htmlToText_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::newRow("paragraph") << QStringLiteral("<p>Hello&nbsp;<b>World</b></p><script>x</script>")
                                   << QStringLiteral("Hello World");
        QTest::newRow("leading breaks") << QStringLiteral("<br><br>a") << QStringLiteral("a");
        QTest::newRow("upper break") << QStringLiteral("a<BR>b") << QStringLiteral("a\r\nb");
        // "<Br>" is not a line break. It is removed as a tag and leaves a space, as "<p class=x>"
        // does in the next row.
        QTest::newRow("mixed case break") << QStringLiteral("a<Br>b") << QStringLiteral("a b");
        QTest::newRow("paragraph with class") << QStringLiteral("a<p class=x>b") << QStringLiteral("a b");
        // Source CRLF becomes spaces, </tr> and <br> give breaks and the <tr> tag gives a space.
        // Spaces around breaks are stripped and runs of breaks collapse, leaving "a\r\nb\r\nc".
        QTest::newRow("blank lines") << QStringLiteral("a</tr>\r\n<tr> </tr>  b<br>  <br>c")
                                     << QStringLiteral("a\r\nb\r\nc");
        QTest::newRow("comment and style")
            << QStringLiteral("<style>p{}</style>a<!-- <b> -->b") << QStringLiteral("a b");
        // The unclosed comment survives its own pass, then the tag pass removes "<!-- b <i>" as
        // one tag up to its first ">".
        QTest::newRow("unclosed comment") << QStringLiteral("a<!-- b <i>c</i>") << QStringLiteral("a c");
        // Entities are decoded before tags are removed, so an escaped tag is removed as well.
        QTest::newRow("escaped tag stays removed") << QStringLiteral("&lt;b&gt;x") << QStringLiteral("x");
        QTest::newRow("no markup") << QStringLiteral("  just text  ") << QStringLiteral("just text");
        QTest::newRow("empty") << QString() << QString();
    }
    void htmlToText()
    {
        QFETCH(QString, page);
        QFETCH(QString, text);
        QString expected = page;
        Reference::HtmlToText(expected);
        text::HtmlToText(page);
        QCOMPARE(page, text);
        QCOMPARE(page, expected);
    }

    void matchesTheRulesOnRealPages()
    {
        const QStringList pages = SmallRealPages();
        // At least ten fixture pages must be found, so an empty fixture folder fails instead of
        // passing with no checks.
        QVERIFY(pages.size() >= 10);
        for (const QString& name : pages) {
            const QString page = Page(name);
            QString fast = page;
            QString slow = page;
            text::HtmlToText(fast);
            Reference::HtmlToText(slow);
            QVERIFY2(fast == slow, qPrintable(name));
            // Each page must also leave some text.
            QVERIFY2(!fast.isEmpty(), qPrintable(name));
            fast = page;
            slow = page;
            // DecodeEntities is compared here with line breaks turned into spaces.
            text::DecodeEntities(fast, true);
            Reference::DecodeEntities(slow, true);
            QVERIFY2(fast == slow, qPrintable(name));
        }
    }

    void realPageReadsAsText()
    {
        QString text = Page(QStringLiteral("realdata/google/google_2016_fr_nojs_raw_simpsons.html"));
        text::HtmlToText(text);
        QVERIFY(text.contains(QStringLiteral("Simpson")));
        QVERIFY(!text.contains(QStringLiteral("<div")));
        // No bare LF may come before a CRLF, since every break in the output is CRLF.
        QVERIFY(!text.contains(QStringLiteral("\n\r\n")));
    }

    void matchesTheRulesOnRandomTexts()
    {
        // A fixed seed makes every run draw the same 1500 texts, so a failure repeats.
        QRandomGenerator random(4711);
        for (int round = 0; round < 1500; ++round) {
            const QString text = RandomText(random, 40);
            QString fast = text;
            QString slow = text;
            text::HtmlToText(fast);
            Reference::HtmlToText(slow);
            // The failing text is shown percent-encoded, since it may hold a nul, a lone surrogate
            // or line breaks.
            QVERIFY2(fast == slow, text.toUtf8().toPercentEncoding().constData());

            // Odd rounds turn line breaks into spaces, and even rounds keep them.
            const bool toSpaces = round % 2;
            fast = text;
            slow = text;
            text::DecodeEntities(fast, toSpaces);
            Reference::DecodeEntities(slow, toSpaces);
            QCOMPARE(fast, slow);

            fast = text;
            slow = text;
            text::RemoveSections(fast, u"<!--", u"-->");
            Reference::RemoveSections(slow, QStringLiteral("<!--"), QStringLiteral("-->"));
            QCOMPARE(fast, slow);

            fast = text;
            slow = text;
            text::CollapseDoubleSpaces(fast);
            Reference::CollapseDoubleSpaces(slow);
            QCOMPARE(fast, slow);
        }
    }

    void matchesTheRulesOnWorstCases_data()
    {
        QTest::addColumn<QString>("page");
        QString tags;
        // These inputs are the ones where one pass per removal, or a restart from the beginning,
        // costs most. They include thousands of tags, an unclosed comment before them, long runs
        // of "<", "&", spaces or line breaks, and script starts nested inside scripts.
        for (int i = 0; i < 3000; ++i)
            tags += QStringLiteral("<b>x</b>");
        QTest::newRow("many tags") << tags;
        QTest::newRow("unclosed comment") << QString(QStringLiteral("<!--") + QString(10000, u'a') + tags);
        QTest::newRow("open tags") << QString(20000, u'<');
        QTest::newRow("ampersands") << QString(20000, u'&');
        QTest::newRow("spaces") << QString(QStringLiteral("a") + QString(20000, u' ') + u'b');
        QTest::newRow("line breaks") << QString(5000, u'\n') + QStringLiteral("<br>").repeated(5000);
        QTest::newRow("nested scripts") << QStringLiteral("<script><script>x</script>").repeated(3000);
    }
    void matchesTheRulesOnWorstCases()
    {
        QFETCH(QString, page);
        QString fast = page;
        QString slow = page;
        text::HtmlToText(fast);
        Reference::HtmlToText(slow);
        QCOMPARE(fast, slow);
    }

    void largeWorstCasesFinish()
    {
        // 100,000 tags and megabytes of one character give their answer at once.
        QString page = QStringLiteral("<i>w</i>").repeated(100000);
        // Each tag becomes a space, runs collapse and the ends are trimmed, leaving 100000 w's
        // with 99999 spaces between them, 199999 characters.
        text::HtmlToText(page);
        QCOMPARE(page.size(), 2 * 100000 - 1);
        // With no ">" anywhere, the unclosed comment is not removed, so all 3000004 characters
        // remain.
        page = QString(QStringLiteral("<!--") + QString(3000000, u'a'));
        text::HtmlToText(page);
        QCOMPARE(page.size(), 3000004);
        // Lone ampersands name no character and stay, so 300000 characters remain.
        page = QString(300000, u'&');
        text::HtmlToText(page);
        QCOMPARE(page.size(), 300000);
    }

    void hasRepeatedWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("repeated");
        // Word comparison ignores ASCII case only, and commas, semicolons, tabs and line breaks
        // separate words.
        QTest::newRow("case") << QStringLiteral("red shoes Red") << true;
        QTest::newRow("comma") << QStringLiteral("a, a") << true;
        QTest::newRow("distinct") << QStringLiteral("red shoes") << false;
        QTest::newRow("single") << QStringLiteral("red") << false;
        QTest::newRow("empty") << QString() << false;
        // é and É do not fold to each other, so "été ÉTÉ" has no repeat.
        QTest::newRow("only ascii folds") << QStringLiteral("\u00E9t\u00E9 \u00C9T\u00C9") << false;
        QTest::newRow("separators") << QStringLiteral("x;\t\r\ny;;x") << true;
    }
    void hasRepeatedWord()
    {
        QFETCH(QString, text);
        QFETCH(bool, repeated);
        QCOMPARE(text::HasRepeatedWord(text), repeated);
    }

    void findNoCase()
    {
        const QStringList list{QStringLiteral("Alpha"), QStringLiteral("\u00E9t\u00E9"),
                               QStringLiteral("alpha")};
        // The first match wins, index 0 rather than 2.
        QCOMPARE(text::FindNoCase(list, u"ALPHA"), 0);
        // Only ASCII letters fold, so "ÉTÉ" misses "été" while "éTé" matches it. An empty list
        // gives -1.
        QCOMPARE(text::FindNoCase(list, u"\u00C9T\u00C9"), -1);
        QCOMPARE(text::FindNoCase(list, u"\u00E9T\u00E9"), 1);
        QCOMPARE(text::FindNoCase({}, u"x"), -1);
    }
};

QTEST_GUILESS_MAIN(TestHtmlText)
#include "tst_htmltext.moc"
