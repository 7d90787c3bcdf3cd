/*
 * Checks the project-store helpers: how a typed name is cleaned into a project name, how a project
 * directory and file path are built from a data directory, and which folders ListProjects reports.
 * The path and listing tests each work in a fresh TempDataDir, so directories are real and their
 * creation can be checked on disk.
 */
#include "TempDataDir.h"
#include "core/app/ProjectStore.h"

#include <QtTest>

class ProjectStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanName_data();
    void cleanName();
    void paths();
    void listProjects();
};

void ProjectStoreTest::cleanName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("dot and colon") << QStringLiteral("my.site: test") << QStringLiteral("my site test");
    // Each separator between the letters (slash, backslash, bar, quote marks, dash, parentheses)
    // becomes exactly one space.
    QTest::newRow("punctuation") << QString::fromUtf8("a/b\\c|d\u00bbe\u201cf\u2014g(h)")
                                 << QStringLiteral("a b c d e f g h");
    // Leading and trailing spaces and symbols are stripped, not turned into spaces.
    QTest::newRow("trimmed") << QStringLiteral("  --name++  ") << QStringLiteral("name");
    // A name made only of punctuation cleans to an empty string.
    QTest::newRow("all away") << QStringLiteral(".:;?!") << QString();
    QTest::newRow("kept") << QString::fromUtf8("Caf\u00e9_1 'x'") << QString::fromUtf8("Caf\u00e9_1 'x'");
    // Past the first 256 characters the double space is not collapsed, so this long name comes
    // back unchanged.
    QTest::newRow("runs after 256 stay") << QString(QString(300, u'a') + QStringLiteral("  b"))
                                         << QString(QString(300, u'a') + QStringLiteral("  b"));
}

void ProjectStoreTest::cleanName()
{
    QFETCH(QString, typed);
    QFETCH(QString, cleaned);
    QCOMPARE(app::CleanProjectName(typed), cleaned);
}

void ProjectStoreTest::paths()
{
    TempDataDir dir;
    const QString data = dir.path() + u'/';
    QCOMPARE(app::GetProjectDirectory(data, QStringLiteral("P")), QString(data + QStringLiteral("P/")));
    QVERIFY(QFileInfo(data + QStringLiteral("P")).isDir());
    // An empty data directory gives an empty result rather than a relative path.
    QCOMPARE(app::GetProjectDirectory(QString(), QStringLiteral("P")), QString());
    // With the last argument true the path is only computed: the check below finds no Q folder on
    // disk.
    QCOMPARE(app::GetProjectFilePath(data, QStringLiteral("Q"), QString(), true),
             QString(data + QStringLiteral("Q/Q.dvq3")));
    QVERIFY(!QFileInfo::exists(data + QStringLiteral("Q")));
    // A non-empty third argument replaces the data directory as the base, and the project folder
    // is created under it.
    const QString base = dir.filePath(QStringLiteral("elsewhere"));
    QCOMPARE(app::GetProjectFilePath(data, QStringLiteral("R"), base),
             QString(base + QStringLiteral("/R/R.dvq3")));
    QVERIFY(QFileInfo(base + QStringLiteral("/R")).isDir());
    QCOMPARE(app::DirectoryOfPath(QStringLiteral("/a/b/c.dvq3")), QStringLiteral("/a/b/"));
    QCOMPARE(app::DirectoryOfPath(QStringLiteral("c.dvq3")), QString());
}

void ProjectStoreTest::listProjects()
{
    TempDataDir dir;
    // Only a folder holding a file named after itself counts, so "nofile" and the loose file are
    // skipped; "Open" is left out by the case-insensitive exclude, and the rest sort ignoring
    // case.
    dir.write(QStringLiteral("beta/beta.dvq3"), "x");
    dir.write(QStringLiteral("Alpha/Alpha.dvq3"), "x");
    dir.write(QStringLiteral("Open/Open.dvq3"), "x");
    dir.write(QStringLiteral("nofile/other.dvq3"), "x");
    dir.write(QStringLiteral("loose.dvq3"), "x");
    QCOMPARE(app::ListProjects(dir.path() + u'/', QStringLiteral("open")),
             (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta")}));
    // A data directory that does not exist lists nothing.
    QCOMPARE(app::ListProjects(dir.filePath(QStringLiteral("missing/")), QString()), QStringList());
}

QTEST_GUILESS_MAIN(ProjectStoreTest)
#include "tst_projectstore.moc"
