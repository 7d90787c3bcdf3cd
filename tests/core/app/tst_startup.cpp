/*
 * Qt Test cases for the startup helpers: turning command-line arguments into StartupOptions,
 * choosing the project to reopen from the recent-file list, keeping that list to four entries,
 * counting runs in the profile, and preparing a URL before it is opened. Each case builds its own
 * TempProfile, and TempDataDir where a real file is needed, so values written in one case do not
 * reach another. Where a value must be shown to be stored, the case checks it against the profile
 * returned by temp.reopen().
 */
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/app/Startup.h"
#include "core/settings/RecentFileList.h"
#include "core/text/OpenUrl.h"

#include <QtTest>

class StartupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void options_data();
    void options();
    void reopenLastProject();
    void recentFilesKeepFour();
    void runCount();
    void prepareUrl_data();
    void prepareUrl();
};

void StartupTest::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("flags"); // c, p, d for the three flags
    QTest::addColumn<QString>("file");
    // No arguments leave all three flags off and no file to open.
    QTest::newRow("none") << QStringList() << QString() << QString();
    // The single /init option turns on all three flags at once.
    QTest::newRow("init") << QStringList{QStringLiteral("/init")} << QStringLiteral("cpd") << QString();
    // Each option sets exactly one flag, and both the "-" and "/" prefixes are accepted for
    // lowercase options.
    QTest::newRow("each") << QStringList{QStringLiteral("-cbso"), QStringLiteral("/pso")}
                          << QStringLiteral("cp") << QString();
    // Option matching is case-sensitive: the uppercase form is not recognised and is taken as the
    // file to open instead.
    QTest::newRow("case matters") << QStringList{QStringLiteral("/DLO")} << QString()
                                  << QStringLiteral("/DLO");
    // The first non-option argument becomes the file to open, and the later "x" is ignored.
    QTest::newRow("file") << QStringList{QStringLiteral("-dlo"), QStringLiteral("/p/P.dvq3"),
                                         QStringLiteral("x")}
                          << QStringLiteral("d") << QStringLiteral("/p/P.dvq3");
    // An unrecognised dash option sets no flag and is not mistaken for a file to open.
    QTest::newRow("platform option") << QStringList{QStringLiteral("-style")} << QString() << QString();
}

void StartupTest::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, flags);
    QFETCH(QString, file);
    // Each letter present in the flags column maps to one boolean: c for the command bar state, p
    // for the pane layout, d for auto-loading.
    const StartupOptions options = app::ParseStartupOptions(arguments);
    QCOMPARE(options.m_noCommandBarState, flags.contains(u'c'));
    QCOMPARE(options.m_noPaneLayout, flags.contains(u'p'));
    QCOMPARE(options.m_noAutoLoad, flags.contains(u'd'));
    QCOMPARE(options.m_fileToOpen, file);
}

void StartupTest::reopenLastProject()
{
    TempProfile temp;
    TempDataDir dir;
    CProfile& profile = temp.profile();
    // An empty recent-file list gives no project to reopen.
    QCOMPARE(app::ProjectToReopen(profile, {}), QString());
    const QString path = dir.write(QStringLiteral("P/P.dvq3"), "");
    // The file exists on disk and is now the newest recent file, so the default options reopen it.
    settings::AddRecentFile(profile, path);
    QCOMPARE(app::ProjectToReopen(profile, {}), path);
    // The /dlo option suppresses reopening even though a recent file exists.
    QCOMPARE(app::ProjectToReopen(profile, app::ParseStartupOptions({QStringLiteral("/dlo")})), QString());
    // A file named on the command line takes precedence, so the recent project is not reopened.
    QCOMPARE(app::ProjectToReopen(profile, app::ParseStartupOptions({QStringLiteral("other.dvq3")})),
             QString());
    // Turning auto-load off in the profile also suppresses reopening; it is turned back on so the
    // next check tests only the missing file.
    profile.Write(ProfileKeys::EnableAutoDocLoad, 0);
    QCOMPARE(app::ProjectToReopen(profile, {}), QString());
    profile.Write(ProfileKeys::EnableAutoDocLoad, 1);
    // A recent file that no longer exists is not reopened.
    QFile::remove(path);
    QCOMPARE(app::ProjectToReopen(profile, {}), QString());
}

void StartupTest::recentFilesKeepFour()
{
    TempProfile temp;
    // Traced: a; b a; c b a; d c b a; e d c b (a drops off past four); then c again moves to the
    // front without a duplicate, giving c e d b.
    for (const char* name : {"a", "b", "c", "d", "e", "c"})
        settings::AddRecentFile(temp.profile(), QString::fromLatin1(name));
    // Reading through reopen() shows the order was stored in the profile, not just held in memory.
    QCOMPARE(
        settings::LoadRecentFiles(temp.reopen()),
        (QStringList{QStringLiteral("c"), QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("b")}));
    // The newest entry is stored under the key File1 in the "Recent File List" section.
    QCOMPARE(temp.profile().GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")),
             QStringLiteral("c"));
    // Removing one entry leaves three, and the fourth key is deleted rather than left behind.
    settings::RemoveRecentFile(temp.profile(), QStringLiteral("e"));
    QCOMPARE(settings::LoadRecentFiles(temp.profile()).size(), 3);
    QVERIFY(!temp.profile().HasValue(QStringLiteral("Recent File List"), QStringLiteral("File4")));
}

void StartupTest::runCount()
{
    TempProfile temp;
    // CountRun returns the count from before this run and stores that count plus one, so a new
    // profile gives 0 and then holds 1.
    QCOMPARE(app::CountRun(temp.profile()), 0);
    QCOMPARE(temp.profile().Get(ProfileKeys::RunCount), 1);
    // The second run sees the stored 1, which shows the count was written to the profile.
    QCOMPARE(app::CountRun(temp.reopen()), 1);
    QCOMPARE(temp.profile().Get(ProfileKeys::RunCount), 2);
}

void StartupTest::prepareUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("prepared");
    QTest::addColumn<QString>("message");
    const QString ad = QStringLiteral("Unable to open URL\nIt appears to be a PPC advertisement.");
    // Surrounding whitespace is trimmed and inner spaces are percent-encoded.
    QTest::newRow("spaces") << QStringLiteral("  http://a.com/x y z ")
                            << QStringLiteral("http://a.com/x%20y%20z") << QString();
    // Empty or whitespace-only input gives no URL and the "No URL Specified" message.
    QTest::newRow("empty") << QString() << QString() << QStringLiteral("No URL Specified");
    QTest::newRow("blank") << QStringLiteral(" \t ") << QString() << QStringLiteral("No URL Specified");
    // Advertising links are recognised regardless of letter case, since the path and host here are
    // partly uppercase.
    QTest::newRow("google pagead") << QStringLiteral("http://pagead2.googlesyndication.com/PAGEAD/aclk?x")
                                   << QString() << ad;
    QTest::newRow("google url?sa") << QStringLiteral("http://www.GOOGLE.com/url?sa=l&q=x") << QString() << ad;
    QTest::newRow("msn") << QStringLiteral("http://g.msn.com/act2.aspx?x") << QString() << ad;
    QTest::newRow("yahoo overture") << QStringLiteral("http://rds.yahoo.com/x/overture.com/y") << QString()
                                    << ad;
    // An ordinary search URL on the same host passes through unchanged, so recognising an
    // advertisement depends on more than the host.
    QTest::newRow("plain google") << QStringLiteral("http://www.google.com/search?q=x")
                                  << QStringLiteral("http://www.google.com/search?q=x") << QString();
}

void StartupTest::prepareUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, prepared);
    QFETCH(QString, message);
    // In every row, m_url is empty whenever m_message is set, and the other way round.
    const PreparedUrl result = text::PrepareUrl(url);
    QCOMPARE(result.m_url, prepared);
    QCOMPARE(result.m_message, message);
}

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
