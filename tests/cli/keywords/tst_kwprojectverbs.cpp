/*
 * Checks the kw verbs when they work on a keyword list stored in a project rather than on standard
 * input. Each test gets a fresh temporary profile and data directory from init, which QtTest calls
 * before every test function. init also creates project Shoes and fills its list B. Run adds the
 * data directory to every command line. Show reads a list back through "list show", so each test
 * can check both what the verb printed and what stayed stored.
 */
#include "CliRunner.h"
#include "TempDataDir.h"
#include "TempProfile.h"

#include <QTest>

// The kw verbs on a stored keyword list of a project.
class TestKwProjectVerbs : public QObject
{
    Q_OBJECT

    CliResult Run(QStringList args, const QByteArray& input = QByteArray())
    {
        // The data directory is appended after the verb's own arguments, so Run works only after
        // init has set m_data.
        args << QStringLiteral("--data-dir") << m_data->path();
        return RunCli(args, m_profile->path(), input);
    }

    QString Show(const QString& list)
    {
        return Run({QStringLiteral("list"), QStringLiteral("show"), QStringLiteral("Shoes"), list}).out;
    }

    // Both are recreated in init, so no test sees files left by another.
    std::unique_ptr<TempProfile> m_profile;
    std::unique_ptr<TempDataDir> m_data;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TempProfile>();
        m_data = std::make_unique<TempDataDir>();
        QCOMPARE(Run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shoes")}).exitCode,
                 0);
        // Five entries: b, A, "a " with a trailing space, B and a. Folding case and the trailing
        // space leaves two distinct keywords, a and b.
        QCOMPARE(
            Run({QStringLiteral("list"), QStringLiteral("add"), QStringLiteral("Shoes"), QStringLiteral("B")},
                "b\nA\na \nB\na\n")
                .exitCode,
            0);
    }

    void changesAndSavesTheList()
    {
        // The list is named B; passing lowercase b checks that the list name is matched regardless
        // of case.
        const CliResult result =
            Run({QStringLiteral("kw"), QStringLiteral("dedupe"), QStringLiteral("--project"),
                 QStringLiteral("Shoes"), QStringLiteral("--list"), QStringLiteral("b")});
        QCOMPARE(result.exitCode, 0);
        // 5 entries minus the 2 distinct ones gives the 3 removed.
        QCOMPARE(result.err, QStringLiteral("3 duplicate entries removed.\n"));
        // Lowercased because the test pins which keywords survive, not which spelling of each is
        // kept.
        QCOMPARE(Show(QStringLiteral("B")).toLower(), QStringLiteral("a\nb\n"));
        // No list named A appears after the save.
        QCOMPARE(Show(QStringLiteral("A")), QString());
    }

    void selectingPrintsAndKeepsTheList()
    {
        const CliResult result =
            Run({QStringLiteral("kw"), QStringLiteral("select-containing"), QStringLiteral("anywhere"),
                 QStringLiteral("b"), QStringLiteral("--project"), QStringLiteral("Shoes"),
                 QStringLiteral("--list"), QStringLiteral("B")});
        QCOMPARE(result.exitCode, 0);
        // Matching ignores case, so both b and B are printed, in their stored order.
        QCOMPARE(result.out, QStringLiteral("b\nB\n"));
        // Selecting prints its result only; the stored list keeps all five lines.
        QCOMPARE(Show(QStringLiteral("B")), QStringLiteral("b\nA\na \nB\na\n"));
    }

    void missingProjectOrListFails()
    {
        CliResult result =
            Run({QStringLiteral("kw"), QStringLiteral("recombine"), QStringLiteral("--project"),
                 QStringLiteral("Boots"), QStringLiteral("--list"), QStringLiteral("A")});
        QCOMPARE(result.exitCode, 1);
        result = Run({QStringLiteral("kw"), QStringLiteral("recombine"), QStringLiteral("--project"),
                      QStringLiteral("Shoes"), QStringLiteral("--list"), QStringLiteral("F")});
        QCOMPARE(result.exitCode, 2);
        result = Run({QStringLiteral("kw"), QStringLiteral("recombine"), QStringLiteral("--project"),
                      QStringLiteral("Shoes")});
        QCOMPARE(result.exitCode, 2);
        // None of the failed runs touched the stored list.
        QCOMPARE(Show(QStringLiteral("B")), QStringLiteral("b\nA\na \nB\na\n"));
    }
};

QTEST_GUILESS_MAIN(TestKwProjectVerbs)
#include "tst_kwprojectverbs.moc"
