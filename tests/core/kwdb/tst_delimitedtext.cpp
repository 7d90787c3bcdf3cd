/*
 * Tests two helpers for comma-separated text. kwdb::SplitDelimited splits one line into fields
 * using the given separator and quote characters, replaces whatever the output list held, and
 * returns the field count. kwdb::QuoteCsvField quotes a field in place when needed and returns
 * whether it changed it. The rows cover empty and quoted fields, doubled quotes, a trailing
 * separator and quotes that are never closed.
 */
#include "core/kwdb/DelimitedText.h"

#include <QtTest>

class DelimitedTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void split_data();
    void split();
    void quote_data();
    void quote();
};

void DelimitedTextTest::split_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("empty field") << QStringLiteral("a,,b")
                                 << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("quoted comma") << QStringLiteral("\"x, y\",z")
                                  << QStringList{QStringLiteral("x, y"), QStringLiteral("z")};
    QTest::newRow("doubled quote") << QStringLiteral("\"say \"\"hi\"\"\",b")
                                   << QStringList{QStringLiteral("say \"hi\""), QStringLiteral("b")};
    // A separator at the very end adds no empty last field.
    QTest::newRow("separator at end")
        << QStringLiteral("a,b,") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // A quote in the middle of a field makes the rest of the line one field, with the quote kept.
    QTest::newRow("odd quote keeps the rest")
        << QStringLiteral("ab\"c,d,e") << QStringList{QStringLiteral("ab\"c,d,e")};
    QTest::newRow("quoted last field")
        << QStringLiteral("a,\"b\"") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // A lone opening quote gives one empty field.
    QTest::newRow("lone quote") << QStringLiteral("\"") << QStringList{QString()};
    // Of the five quotes, the first opens the field and the next four are two doubled quotes, so
    // the field is two quote characters.
    QTest::newRow("three quotes") << QStringLiteral("\"\"\"\"\"") << QStringList{QStringLiteral("\"\"")};
    // 600000 quote characters inside the outer pair collapse to 300000.
    QTest::newRow("long field of doubled quotes")
        << QString(u'"' + QStringLiteral("\"\"").repeated(300000) + u'"')
        << QStringList{QStringLiteral("\"").repeated(300000)};
    // An empty line gives no fields rather than one empty field.
    QTest::newRow("empty line") << QString() << QStringList();
}

void DelimitedTextTest::split()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    // The stale entry checks that the output is cleared before new fields are added.
    QStringList out{QStringLiteral("stale")};
    QCOMPARE(kwdb::SplitDelimited(out, line, u',', u'"'), int(fields.size()));
    QCOMPARE(out, fields);
}

void DelimitedTextTest::quote_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("result");
    // An empty field is quoted and counts as changed.
    QTest::newRow("empty") << QString() << true << QStringLiteral("\"\"");
    QTest::newRow("plain") << QStringLiteral("plain") << false << QStringLiteral("plain");
    QTest::newRow("comma") << QStringLiteral("a,b") << true << QStringLiteral("\"a,b\"");
    // The embedded quote is doubled inside the added quotes.
    QTest::newRow("quote") << QStringLiteral("5\" tall") << true << QStringLiteral("\"5\"\" tall\"");
    // A line break also forces quoting.
    QTest::newRow("line break") << QStringLiteral("a\nb") << true << QStringLiteral("\"a\nb\"");
}

void DelimitedTextTest::quote()
{
    QFETCH(QString, text);
    QFETCH(bool, changed);
    QFETCH(QString, result);
    QCOMPARE(kwdb::QuoteCsvField(text), changed);
    QCOMPARE(text, result);
}

QTEST_GUILESS_MAIN(DelimitedTextTest)
#include "tst_delimitedtext.moc"
