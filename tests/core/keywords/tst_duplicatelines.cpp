/*
 * Checks that keywords::WriteWithoutDuplicates, which removes duplicate lines straight from UTF-8
 * bytes, gives byte for byte the same output and counts as the list route. The list route is
 * AddEntriesReferringTo followed by RemoveDuplicates. OverLines gathers the blocks the writer
 * emits, and OverTheList builds the expected text from the list. The file also checks that
 * CompareNoCaseUtf8 orders like CompareNoCase, that invalid UTF-8 is refused untouched, and what a
 * cancel writes.
 */
#include "ScriptedProgress.h"
#include "core/keywords/DuplicateLines.h"
#include "core/keywords/KeywordText.h"
#include "core/keywords/ListOperations.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Output bytes paired with the entry and removal counts, so both routes can be compared in one
// shape.
struct Written
{
    QByteArray lines;
    LineDuplicateRemoval removal;
};

Written OverLines(QByteArray text, CKeywordProgress& progress)
{
    Written written;
    const auto removal = keywords::WriteWithoutDuplicates(
        text, progress, [&written](QByteArrayView block) { written.lines.append(block); });
    // When the writer declines, for example on invalid UTF-8, it returns nothing and the removal
    // stays default-constructed.
    if (removal)
        written.removal = *removal;
    return written;
}

// What the list's way leaves of the same text, as lines.
Written OverTheList(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    CUndoStringArray list;
    CNoProgress quiet;
    keywords::AddEntriesReferringTo(list, text, quiet);
    Written written;
    // The size is taken before RemoveDuplicates, so it counts entries before removal, as the
    // writer's entries count does.
    written.removal.entries = list.GetSize();
    written.removal.removed = keywords::RemoveDuplicates(list, quiet).removed;
    for (const QString& entry : std::as_const(list).Entries())
        written.lines += entry.toUtf8() + '\n';
    return written;
}

// Many entries over the two-thread sort, with case variants, repeats and non-ASCII letters.
QByteArray LargeList()
{
    // The fixed seed makes the large list the same on every run.
    QRandomGenerator random(5);
    const QStringList words{QStringLiteral("red"),     QStringLiteral("Shoes"),
                            QStringLiteral("ÉTÉ"),     QStringLiteral("straße"),
                            QStringLiteral("Σίσυφος"), QStringLiteral("𐐀x"),
                            QStringLiteral("a"),       QStringLiteral("running-shoes-for-women")};
    QByteArray text;
    for (int i = 0; i < 150000; ++i) {
        QString entry = words.at(random.bounded(words.size()));
        entry += u' ' + words.at(random.bounded(words.size())) + u' ' + QString::number(random.bounded(3000));
        // One entry in four is uppercased, and one in twenty gets doubled spaces, two leading
        // spaces and a trailing tab. This makes case folding, trimming and collapsing all matter.
        if (random.bounded(4) == 0)
            entry = entry.toUpper();
        if (random.bounded(20) == 0)
            entry = QStringLiteral("  ") + entry.replace(u' ', QStringLiteral("  ")) + u'\t';
        // Every third line ends in CR LF, so both line endings are mixed.
        text += entry.toUtf8() + (i % 3 == 0 ? "\r\n" : "\n");
    }
    return text;
}

} // namespace

class TestDuplicateLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The lines' way gives what the list's way gives: the same lines, order, counts.
    void sameAsTheList_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("case variants, the last stays") << QByteArray("b\nRed\na\nB\nred\nRED\n");
        QTest::newRow("CR LF, blank lines, no last line feed") << QByteArray("x\r\n\r\n\r\nX\r\ny");
        QTest::newRow("trimmed and collapsed")
            << QByteArray("\tred  shoes \n red shoes\nred   shoes\t\t\n   \n\t\nred\tshoes\n");
        QTest::newRow("spaces past 256 characters stay")
            << QByteArray(QByteArray(300, 'a') + "  b\n" + QByteArray(300, 'a') + " b\n" +
                          QByteArray(250, 'a') + "        x\n" + QByteArray(250, 'a') + " x\n");
        QTest::newRow("every script folds") << QByteArray("Éclair\néclair\nÉCLAIR\nstraße\nSTRASSE\nStraße\n"
                                                          "Σίσυφος\nΣΊΣΥΦΟΣ\nεclair\nzebra\n");
        QTest::newRow("supplementary and private use order as their units")
            << QByteArray("\xF0\x90\x90\x80x\n\xF0\x90\x90\xA8X\n\xF0\x9F\x98\x80\n\xEE\x80\x80\n"
                          "\xEF\xBF\xBD\nz\n\xED\x9F\xBF\n");
        QTest::newRow("letters folding to ASCII") << QByteArray("\xE2\x84\xAA"
                                                                "elvin\nkelvin\nKELVIN\n\xC5\xBF"
                                                                "un\nsun\ntun\nrun\n");
        // The explicit length of 18 is needed because the literal holds NUL bytes, which would
        // otherwise end the array at the first one.
        QTest::newRow("NUL characters") << QByteArray("ab\0\nab\nab\0c\nAB\0\n\0\n", 18);
        QTest::newRow("byte order marks") << QByteArray("\xEF\xBB\xBF"
                                                        "first\n\xEF\xBB\xBF"
                                                        "second\nfirst\n\xEF\xBB\xBF"
                                                        "First\n\xEF\xBB\xBF"
                                                        "third  \n");
        // These entries sit around 16 characters, the length the key covers, so the comparison
        // past the key is exercised.
        QTest::newRow("around the key's 16 characters")
            << QByteArray("abcdefghijklmnop\nABCDEFGHIJKLMNOPq\nabcdefghijklmnop\nabcdefghijklmno\n"
                          "ABCDEFGHIJKLMNOP\nabcdefghijklmnopQ\nabcdefghijklmnoé\nabcdefghijklmnoÉ\n");
        QTest::newRow("full case folding")
            << QByteArray("Straße\nstrasse\nSTRASSE\nStrase\n\xEF\xAC\x81ne\nFINE\nfine\n\xC4\xB0stanbul\n"
                          "i\xCC\x87stanbul\nistanbul\n\xE1\xBA\x9E\nss\n");
        QTest::newRow("folding across the key's 16 characters")
            << QByteArray("abcdefghijklmnoß\nabcdefghijklmnoss\nabcdefghijklmnosS\nabcdefghijklmnos\n"
                          "abcdefghijklmnßx\nabcdefghijklmnssx\n");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("only line breaks") << QByteArray("\n\r\n\r");
        QTest::newRow("large list") << LargeList();
    }

    void sameAsTheList()
    {
        QFETCH(QByteArray, text);
        CNoProgress quiet;
        const Written lines = OverLines(text, quiet);
        const Written list = OverTheList(text);
        QCOMPARE(lines.lines, list.lines);
        QCOMPARE(lines.removal.entries, list.removal.entries);
        // The removed counts must match as well, not just the written text.
        QCOMPARE(lines.removal.removed, list.removal.removed);
        QVERIFY(!lines.removal.cancelled);
    }

    void compareNoCaseOverUtf8_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("ASCII") << QStringLiteral("Red shoes") << QStringLiteral("red SHOES!");
        QTest::newRow("prefix") << QStringLiteral("straße") << QStringLiteral("STRASSE");
        QTest::newRow("surrogates against private use") << QStringLiteral("a😀") << QStringLiteral("a\uE000");
        QTest::newRow("Deseret case") << QStringLiteral("𐐀") << QStringLiteral("𐐨");
        QTest::newRow("Kelvin sign") << QStringLiteral("\u212A") << QStringLiteral("j");
        QTest::newRow("sharp s against ss") << QStringLiteral("maße") << QStringLiteral("MASSE");
        QTest::newRow("sharp s against st") << QStringLiteral("maße") << QStringLiteral("mast");
        QTest::newRow("ligature") << QStringLiteral("\uFB01x") << QStringLiteral("FIX");
    }

    void compareNoCaseOverUtf8()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        // Both argument orders are checked, so the sign of the result agrees as well as equality.
        QCOMPARE(keywords::CompareNoCaseUtf8(a.toUtf8(), b.toUtf8()), keywords::CompareNoCase(a, b));
        QCOMPARE(keywords::CompareNoCaseUtf8(b.toUtf8(), a.toUtf8()), keywords::CompareNoCase(b, a));
    }

    // Text the decoder would have to repair is left to the list's way, untouched.
    void invalidUtf8IsLeftAlone()
    {
        // The 0xFF byte is not valid UTF-8. The writer returns nothing, emits no block and leaves
        // the input bytes as they were.
        QByteArray text("ab\xFF\ncd");
        bool written = false;
        CNoProgress quiet;
        QVERIFY(
            !keywords::WriteWithoutDuplicates(text, quiet, [&written](QByteArrayView) { written = true; }));
        QVERIFY(!written);
        QCOMPARE(text, QByteArray("ab\xFF\ncd"));
    }

    // A cancel during the cleaning writes every entry in the list's order, and no count.
    void cancelWritesTheEntriesInOrder()
    {
        QByteArray text;
        // 10000 lines cycle through 9999 down to 9950, each with a double space before the x.
        for (int i = 0; i < 10000; ++i)
            text += QByteArray::number(9999 - i % 50) + "  x\n";
        ScriptedProgress progress(1);
        const Written lines = OverLines(text, progress);
        QVERIFY(lines.removal.cancelled);
        QCOMPARE(lines.removal.removed, 0);
        QCOMPARE(lines.removal.entries, 10000);
        const QList<QByteArray> written = lines.lines.split('\n');
        // 10000 lines each end with a line feed, so splitting yields 10001 parts, the last one
        // empty.
        QCOMPARE(written.size(), 10001);
        QCOMPARE(written.at(0), QByteArray("9999 x"));
        QCOMPARE(written.at(1), QByteArray("9998 x"));
        QCOMPARE(written.at(9999), QByteArray("9950  x"));
        // The cancel comes during trimming, so no later step begins its progress text.
        QCOMPARE(progress.texts, QStringList{QStringLiteral("Trimming Entries...")});
    }
};

QTEST_GUILESS_MAIN(TestDuplicateLines)
#include "tst_duplicatelines.moc"
