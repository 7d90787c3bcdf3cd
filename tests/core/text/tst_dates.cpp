/*
 * QtTest cases for the date helpers. They cover month names in several languages normalised in
 * place to English, month names by number, an ASCII digit check, the span of accepted dates with
 * "-" for the rest, and times computed from now. Slots are declared in the class and defined
 * below, and each _data slot feeds rows to the test of the same name.
 */
#include "TempProfile.h"
#include "core/text/Dates.h"

#include <QtTest>

class DatesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void normaliseMonthName_data();
    void normaliseMonthName();
    void monthName();
    void isAllDigits_data();
    void isAllDigits();
    void validityAndFormat();
    void minutesFromNow();
};

void DatesTest::normaliseMonthName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("result");
    // Rows give the input, whether it is recognised, and what the name must read afterwards. An
    // unrecognised name is left exactly as it was.
    QTest::newRow("lower case") << QStringLiteral("october") << true << QStringLiteral("October");
    QTest::newRow("Dutch") << QStringLiteral("Oktober") << true << QStringLiteral("October");
    QTest::newRow("Chinese") << QStringLiteral("10月") << true << QStringLiteral("October");
    QTest::newRow("November") << QStringLiteral("november") << true << QStringLiteral("November");
    QTest::newRow("misspelt November") << QStringLiteral("Novemeber") << true << QStringLiteral("November");
    QTest::newRow("Finnish November") << QStringLiteral("Marraskuu") << true << QStringLiteral("November");
    QTest::newRow("Greek upper case") << QStringLiteral("ΔΕΚΈΜΒΡΙΟΣ") << true << QStringLiteral("December");
    QTest::newRow("Italian short March") << QStringLiteral("mar") << true << QStringLiteral("March");
    QTest::newRow("Finnish") << QStringLiteral("Kesäkuu") << true << QStringLiteral("June");
    QTest::newRow("unknown") << QStringLiteral("Noviembre") << false << QStringLiteral("Noviembre");
    // The English abbreviation "Oct" is not recognised, while the Italian "mar" is.
    QTest::newRow("English short") << QStringLiteral("Oct") << false << QStringLiteral("Oct");
    QTest::newRow("empty") << QString() << false << QString();
}

void DatesTest::normaliseMonthName()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    QFETCH(QString, result);
    // NormaliseMonthName returns whether it knew the name and rewrites the argument in place.
    QCOMPARE(text::NormaliseMonthName(name), known);
    QCOMPARE(name, result);
}

void DatesTest::monthName()
{
    QCOMPARE(text::MonthName(1), QStringLiteral("January"));
    QCOMPARE(text::MonthName(11), QStringLiteral("November"));
    QCOMPARE(text::MonthName(12), QStringLiteral("December"));
    // Numbers outside 1 to 12 give an empty string.
    QVERIFY(text::MonthName(0).isEmpty());
    QVERIFY(text::MonthName(13).isEmpty());
    QVERIFY(text::MonthName(-1).isEmpty());
}

void DatesTest::isAllDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("digits");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("12") << QStringLiteral("12") << true;
    QTest::newRow("1a") << QStringLiteral("1a") << false;
    QTest::newRow("space") << QStringLiteral("1 2") << false;
    QTest::newRow("sign") << QStringLiteral("-1") << false;
    // Only ASCII digits count, so Arabic-Indic digits give false, and so does the empty string.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("١٢") << false;
}

void DatesTest::isAllDigits()
{
    QFETCH(QString, text);
    QFETCH(bool, digits);
    QCOMPARE(text::IsAllDigits(text), digits);
}

void DatesTest::validityAndFormat()
{
    const QDateTime in1970(QDate(1970, 6, 1), QTime(12, 0));
    const QDateTime in1971(QDate(1971, 1, 1), QTime(0, 0));
    const QDateTime in2300(QDate(2300, 1, 1), QTime(0, 0));
    // Accepted dates run from the start of 1971 to the end of 2299. Mid-1970, 2300 and an invalid
    // QDateTime are rejected.
    QVERIFY(!text::IsValidDate(in1970));
    QVERIFY(text::IsValidDate(in1971));
    QVERIFY(text::IsValidDate(QDateTime(QDate(2299, 12, 31), QTime(23, 59))));
    QVERIFY(!text::IsValidDate(in2300));
    QVERIFY(!text::IsValidDate(QDateTime()));
    // Rejected dates, including an invalid one, format as "-".
    QCOMPARE(text::FormatDateTime(in1970), QStringLiteral("-"));
    QCOMPARE(text::FormatDateTime(QDateTime()), QStringLiteral("-"));
    const QString text = text::FormatDateTime(QDateTime(QDate(2011, 3, 14), QTime(15, 9)));
    QVERIFY(text != QStringLiteral("-"));
    QVERIFY(text.contains(u' '));
}

void DatesTest::minutesFromNow()
{
    // Reading the clock before and after the calls brackets the result, so the test holds however
    // long the calls take.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime back = text::NowMinusMinutes(7 * 1440 + 61);
    const QDateTime ahead = text::NowPlusMinutes(90);
    const QDateTime after = QDateTime::currentDateTime();
    // 7*1440+61 minutes is one week plus 61 minutes, and times 60 that is 608460 seconds back from
    // each bracketing time.
    QVERIFY(back >= before.addSecs(-(7 * 1440 + 61) * 60));
    QVERIFY(back <= after.addSecs(-(7 * 1440 + 61) * 60));
    QVERIFY(ahead >= before.addSecs(90 * 60));
    QVERIFY(ahead <= after.addSecs(90 * 60));
    // Zero minutes gives the current time, which is never earlier than before.
    QVERIFY(text::NowMinusMinutes(0) >= before);
}

QTEST_GUILESS_MAIN(DatesTest)
#include "tst_dates.moc"
