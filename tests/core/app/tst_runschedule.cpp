/*
 * Checks how a RunSchedule, parsed from an "every" word and an optional "at" time, is turned by
 * ScheduleText into text holding both systemd unit lines and a crontab line for the same command.
 * Parse accepts daily, weekly and a count of hours, and refuses bad counts and times. The quoting
 * of command words is tested for both formats, and the crontab quoting is also run through a real
 * /bin/sh. Project names are turned into lowercase, hyphenated unit names.
 */
#include "core/app/RunSchedule.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#define S(text) QStringLiteral(text)

class RunScheduleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("every");
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("unitLine");
        QTest::addColumn<QString>("cronTimes");
        // Without an "at" time a daily schedule runs at 06:00; the five cron time fields are
        // followed by a space and then the quoted command.
        QTest::newRow("daily") << S("daily") << QString() << true << S("OnCalendar=*-*-* 06:00:00")
                               << S("0 6 * * * ");
        QTest::newRow("daily at") << S("daily") << S("23:45") << true << S("OnCalendar=*-*-* 23:45:00")
                                  << S("45 23 * * * ");
        // Weekly runs on Monday in both forms (Mon and day 1), at the given time padded to two
        // digits for the unit.
        QTest::newRow("weekly") << S("weekly") << S("7:05") << true << S("OnCalendar=Mon *-*-* 07:05:00")
                                << S("5 7 * * 1 ");
        // Every 8 hours starting at 05:30 gives runs at 5:30, 13:30 and 21:30: the unit writes
        // this as 05/8 and cron as 5-23/8.
        QTest::newRow("hours") << S("8h") << S("05:30") << true << S("OnCalendar=*-*-* 05/8:30:00")
                               << S("30 5-23/8 * * * ");
        // For one hour the checked unit line is the randomized delay rather than an OnCalendar
        // line, and cron runs every hour from 0.
        QTest::newRow("hour") << S("1h") << S("00:00") << true << S("RandomizedDelaySec=15min")
                              << S("0 0-23/1 * * * ");
        // Counts of 0 and 25 hours are refused, and "monthly" is not an accepted word.
        QTest::newRow("no hours") << S("0h") << QString() << false << QString() << QString();
        QTest::newRow("too many hours") << S("25h") << QString() << false << QString() << QString();
        QTest::newRow("monthly") << S("monthly") << QString() << false << QString() << QString();
        // An hour of 24 and a one-digit minute are refused, although a one-digit hour such as 7:05
        // is accepted.
        QTest::newRow("bad time") << S("daily") << S("24:00") << false << QString() << QString();
        QTest::newRow("bad minute") << S("daily") << S("6:7") << false << QString() << QString();
    }

    void parse()
    {
        QFETCH(QString, every);
        QFETCH(QString, at);
        QFETCH(bool, valid);
        QFETCH(QString, unitLine);
        QFETCH(QString, cronTimes);
        RunSchedule schedule;
        QCOMPARE(RunSchedule::Parse(every, at, schedule), valid);
        if (!valid)
            return;
        const QString text = app::ScheduleText(schedule, S("Red Shoes"), {S("/bin/fernbrook-cli"), S("run")},
                                               {S("/bin/fernbrook-cli"), S("run")});
        // Each expected line is matched whole, between newlines, so extra text before or after it
        // on the same line fails the check.
        QVERIFY2(text.contains(u'\n' + unitLine + u'\n'), qPrintable(text));
        QVERIFY(text.contains(S("\nPersistent=true\n")));
        QVERIFY(text.contains(S("\nRandomizedDelaySec=")));
        QVERIFY(text.contains(u'\n' + cronTimes + S("'/bin/fernbrook-cli' 'run'\n")));
        QVERIFY(text.contains(S("ExecStart=\"/bin/fernbrook-cli\" \"run\"\n")));
    }

    // Spaces, quotes, backslashes, '%' and '$' stay part of their word: in the unit (specifiers and
    // variables doubled) and in the crontab line, which a shell then runs as cron hands it over.
    void pathsKeepTheirWords()
    {
        // Words holding spaces, quotes, shell syntax, a backslash and percent signs, each of which
        // must arrive unchanged.
        const QStringList tricky{S("/tmp/my dir/it's \"x\""), S("$HOME %h `id` ; rm -rf"),
                                 S("back\\slash 100%")};
        // The unit puts each word in double quotes, escapes quotes and backslashes with a
        // backslash, and doubles each $ and %.
        QCOMPARE(app::SystemdCommandLine(tricky),
                 S("\"/tmp/my dir/it's \\\"x\\\"\" \"$$HOME %%h `id` ; rm -rf\" \"back\\\\slash 100%%\""));

        const QString cron = app::CrontabCommandLine(QStringList{S("printf"), S("[%s]")} + tricky);
        // Every % in the crontab line must be escaped with a backslash, because cron treats a bare
        // % in the command as the end of the command line.
        QVERIFY(!cron.contains(QRegularExpression(S("[^\\\\]%"))));
        // cron turns "\%" into "%" and hands the rest to the shell.
        QString handed = cron;
        handed.replace(S("\\%"), S("%"));
        // printf prints each word inside brackets, so the output shows the shell saw exactly the
        // original words, with nothing expanded, split or run.
        QProcess shell;
        shell.start(S("/bin/sh"), {S("-c"), handed});
        QVERIFY(shell.waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()),
                 S("[/tmp/my dir/it's \"x\"][$HOME %h `id` ; rm -rf][back\\slash 100%]"));
    }

    void controlCharactersRefused()
    {
        // A newline or tab in any word makes the command line empty, and ScheduleText then returns
        // empty text as well.
        QVERIFY(app::SystemdCommandLine({S("a\nb")}).isEmpty());
        QVERIFY(app::CrontabCommandLine({S("a\tb")}).isEmpty());
        RunSchedule schedule;
        QVERIFY(RunSchedule::Parse(S("daily"), QString(), schedule));
        QVERIFY(app::ScheduleText(schedule, S("x"), {S("/bin/x\n")}, {S("/bin/x")}).isEmpty());
    }

    void unitNames_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("unit");
        QTest::newRow("words") << S("Red Shoes") << S("fernbrook-run-red-shoes");
        // Runs of spaces fold into one hyphen, the ends are trimmed, and letters and digits are
        // kept.
        QTest::newRow("runs of others") << S("  a  b 2 ") << S("fernbrook-run-a-b-2");
        // Characters that are not kept drop out, and when nothing is left the name falls back to
        // "project".
        QTest::newRow("nothing left") << S("ßß") << S("fernbrook-run-project");
    }

    void unitNames()
    {
        QFETCH(QString, project);
        QFETCH(QString, unit);
        QCOMPARE(app::ScheduleUnitName(project), unit);
    }
};

QTEST_GUILESS_MAIN(RunScheduleTest)
#include "tst_runschedule.moc"
