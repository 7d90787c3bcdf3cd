/*
 * Checks the page keyword extractor. PagePhraseLines turns plain text into sorted lines of the
 * form "count*phrase", and ExtractPageKeywords runs it on a page with the tags removed, then
 * appends "->" and the page text. The phrase rows pin down the rules. Stop words split phrases,
 * counts ignore case, phrases run to at most four words, quotes and punctuation are dropped
 * without splitting, and line breaks end phrases.
 */
#include "core/sitepop/PageKeywords.h"

#include <QtTest>

class PageKeywordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void phraseLines_data();
    void phraseLines();
    void emptyPage();
    void pageShape();
    void thousandOccurrences();
};

void PageKeywordsTest::phraseLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lines");
    QTest::newRow("stop word breaks phrases")
        << QStringLiteral("Red Shoes For Kids")
        << QStringLiteral("001*Kids\n001*Red\n001*Red Shoes\n001*Shoes\n");
    QTest::newRow("counted without regard to case, last spelling kept")
        << QStringLiteral("red shoes\nRED SHOES") << QStringLiteral("002*Red\n002*Red Shoes\n002*Shoes\n");
    QTest::newRow("four words at most")
        << QStringLiteral("alpha beta gamma delta epsilon")
        << QStringLiteral("001*Alpha\n001*Alpha Beta\n001*Alpha Beta Gamma\n001*Alpha Beta Gamma Delta\n"
                          "001*Beta\n001*Beta Gamma\n001*Beta Gamma Delta\n001*Beta Gamma Delta Epsilon\n"
                          "001*Delta\n001*Delta Epsilon\n001*Epsilon\n001*Gamma\n001*Gamma Delta\n"
                          "001*Gamma Delta Epsilon\n");
    // A word twice in a row counts twice, and no two-word phrase of it appears.
    QTest::newRow("repeated word") << QStringLiteral("buy buy") << QStringLiteral("002*Buy\n");
    QTest::newRow("apostrophes and punctuation")
        << QStringLiteral("'shoes' , shop!") << QStringLiteral("001*shoes\n001*shoes Shop\n001*Shop\n");
    QTest::newRow("lines do not join")
        << QStringLiteral("red\r\nshoes") << QStringLiteral("001*Red\n001*Shoes\n");
}

void PageKeywordsTest::phraseLines()
{
    QFETCH(QString, text);
    QFETCH(QString, lines);
    QCOMPARE(sitepop::PagePhraseLines(text), lines);
}

void PageKeywordsTest::emptyPage()
{
    // An empty page still yields the "->" separator, with nothing on either side.
    QCOMPARE(sitepop::ExtractPageKeywords(QString()), QStringLiteral("->"));
}

void PageKeywordsTest::pageShape()
{
    const QString result =
        sitepop::ExtractPageKeywords(QStringLiteral("<html><body><p>Red Shoes For Kids</p></body></html>"));
    QVERIFY2(result.startsWith(QStringLiteral("001*Kids\n001*Red\n001*Red Shoes\n001*Shoes\n->")),
             qPrintable(result));
    // The words of the page follow "->" with the tags removed.
    QVERIFY(result.section(QStringLiteral("->"), 1).contains(QStringLiteral("Red Shoes For Kids")));
    QVERIFY(!result.contains(QStringLiteral("<p>")));
}

void PageKeywordsTest::thousandOccurrences()
{
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QStringLiteral("shoes");
    // A count of 1000 takes four digits, so three digits is only the minimum width.
    QCOMPARE(sitepop::PagePhraseLines(lines.join(u'\n')), QStringLiteral("1000*Shoes\n"));
}

QTEST_GUILESS_MAIN(PageKeywordsTest)
#include "tst_pagekeywords.moc"
