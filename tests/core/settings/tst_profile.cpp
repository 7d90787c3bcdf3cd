/*
 * Checks the profile store, one behaviour per test. This covers default values, integers and
 * strings surviving a reopen, the separation of the two kinds, deletion by null text,
 * case-insensitive section and key names, the typed ProfileKeys table, and the choice of file from
 * arguments or the environment. Each test builds its own TempProfile, and tests that call reopen()
 * check values read back from storage rather than from the live object.
 */
#include "TempProfile.h"
#include "core/settings/PersistentHistory.h"

#include <QtTest>

class ProfileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshProfileGivesDefaults();
    void kindsSurviveReopen();
    void otherKindReadsAsDefault();
    void nullTextDeletesValue();
    void namesIgnoreCaseAndKeepSlashes();
    void keyTable();
    void argumentsChooseTheFile();
};

void ProfileTest::freshProfileGivesDefaults()
{
    TempProfile temp;
    QCOMPARE(temp.profile().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Run Count"), 0), 0);
    // ProfileKeys entries carry their own defaults, here 1440 and "SEO Report", with nothing
    // stored.
    QCOMPARE(temp.profile().Get(ProfileKeys::WebVisibilityRefreshMinutes), 1440);
    QCOMPARE(temp.profile().Get(ProfileKeys::ReportName), QStringLiteral("SEO Report"));
    QVERIFY(temp.profile()
                .GetProfileString(QStringLiteral("Settings"), QStringLiteral("Data Directory"))
                .isEmpty());
}

void ProfileTest::kindsSurviveReopen()
{
    TempProfile temp;
    const QString s = QStringLiteral("Settings");
    temp.profile().WriteProfileInt(s, QStringLiteral("Number"), -7);
    temp.profile().WriteProfileInt(s, QStringLiteral("Big"), 0x7fffffff);
    // Text shaped like a typed value must come back as the same text, not be converted.
    temp.profile().WriteProfileString(s, QStringLiteral("Text"), QStringLiteral("dword:00000001"));
    // An empty string is stored as a value, unlike a null QString, which deletes the key (see
    // nullTextDeletesValue).
    temp.profile().WriteProfileString(s, QStringLiteral("Empty"), QStringLiteral(""));
    // Non-ASCII letters, semicolon, hash, equals and quotes must survive a reopen unchanged.
    temp.profile().WriteProfileString(s, QStringLiteral("Unicode"), QStringLiteral("Grüße ; # = \"x\""));
    CProfile& again = temp.reopen();
    QCOMPARE(again.GetProfileInt(s, QStringLiteral("Number"), 0), -7);
    // 0x7fffffff is the largest int and must not wrap on the way back.
    QCOMPARE(again.GetProfileInt(s, QStringLiteral("Big"), 0), 0x7fffffff);
    QCOMPARE(again.GetProfileString(s, QStringLiteral("Text"), QStringLiteral("d")),
             QStringLiteral("dword:00000001"));
    QCOMPARE(again.GetProfileString(s, QStringLiteral("Empty"), QStringLiteral("d")), QString());
    QVERIFY(again.HasValue(s, QStringLiteral("Empty")));
    QCOMPARE(again.GetProfileString(s, QStringLiteral("Unicode")), QStringLiteral("Grüße ; # = \"x\""));
}

void ProfileTest::otherKindReadsAsDefault()
{
    TempProfile temp;
    const QString s = QStringLiteral("Settings");
    temp.profile().WriteProfileString(s, QStringLiteral("Count"), QStringLiteral("5"));
    temp.profile().WriteProfileInt(s, QStringLiteral("Name"), 5);
    // There is no conversion between kinds. A value written as a string reads as the int default,
    // and an int reads as the string default.
    QCOMPARE(temp.profile().GetProfileInt(s, QStringLiteral("Count"), 9), 9);
    QCOMPARE(temp.profile().GetProfileString(s, QStringLiteral("Name"), QStringLiteral("def")),
             QStringLiteral("def"));
}

void ProfileTest::nullTextDeletesValue()
{
    TempProfile temp;
    const QString s = QStringLiteral("Recent File List");
    temp.profile().WriteProfileString(s, QStringLiteral("File1"), QStringLiteral("/p/a.dvq3"));
    // A null QString, unlike an empty one, removes the key, so the default "none" comes back.
    temp.profile().WriteProfileString(s, QStringLiteral("File1"), QString());
    QVERIFY(!temp.profile().HasValue(s, QStringLiteral("File1")));
    QCOMPARE(temp.profile().GetProfileString(s, QStringLiteral("File1"), QStringLiteral("none")),
             QStringLiteral("none"));
}

void ProfileTest::namesIgnoreCaseAndKeepSlashes()
{
    TempProfile temp;
    // Both writes hit one key because section and key names ignore case. The later value, 4, wins,
    // and the section holds a single key.
    temp.profile().WriteProfileInt(QStringLiteral("www.Example.com"), QStringLiteral("Connection Min Wait"),
                                   3);
    temp.profile().WriteProfileInt(QStringLiteral("WWW.EXAMPLE.COM"), QStringLiteral("connection min wait"),
                                   4);
    QCOMPARE(temp.profile().GetProfileInt(QStringLiteral("www.example.com"),
                                          QStringLiteral("CONNECTION MIN WAIT"), 0),
             4);
    QCOMPARE(temp.profile().Keys(QStringLiteral("www.example.com")).size(), 1);

    // A key with slashes, a backslash and a percent sign keeps its exact spelling through a reopen
    // and is still found under other letter case.
    temp.profile().WriteProfileString(QStringLiteral("File Path"), QStringLiteral("a/b\\c%"),
                                      QStringLiteral("/tmp"));
    CProfile& again = temp.reopen();
    QCOMPARE(again.GetProfileString(QStringLiteral("File Path"), QStringLiteral("A/B\\C%")),
             QStringLiteral("/tmp"));
    QCOMPARE(again.Keys(QStringLiteral("File Path")), QStringList{QStringLiteral("a/b\\c%")});
}

void ProfileTest::keyTable()
{
    TempProfile temp;
    // A fresh profile gives a run count of 0, so one increment written through the key table reads
    // 1 after the reopen.
    temp.profile().Write(ProfileKeys::RunCount, temp.profile().Get(ProfileKeys::RunCount) + 1);
    QCOMPARE(temp.reopen().Get(ProfileKeys::RunCount), 1);
}

void ProfileTest::argumentsChooseTheFile()
{
    // "--profile" followed by a path picks that path.
    QCOMPARE(CProfile::PathFromArguments(
                 {QStringLiteral("x"), QStringLiteral("--profile"), QStringLiteral("/p.ini")}),
             QStringLiteral("/p.ini"));
    // With no arguments, the environment variable set here names the file.
    qputenv("FERNBROOK_PROFILE", "/env.ini");
    QCOMPARE(CProfile::PathFromArguments({}), QStringLiteral("/env.ini"));
}

QTEST_GUILESS_MAIN(ProfileTest)
#include "tst_profile.moc"
