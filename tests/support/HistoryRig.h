#pragma once

#include "CliRunner.h"
#include "FixtureHttpServer.h"
#include "TempProfile.h"

#include <QDateTime>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// A project with a history of dated look-ups, made through the command line against the fixture
// server under a clock the rig sets (FERNBROOK_NOW).
namespace historyrig {

inline const QStringList kKeywords{QStringLiteral("red shoes"), QStringLiteral("blue shoes"),
                                   QStringLiteral("green shoes"), QStringLiteral("black boots"),
                                   QStringLiteral("white boots")};
inline const QStringList kHosts{QStringLiteral("www.shoes.test"), QStringLiteral("shop.test"),
                                QStringLiteral("kids.test"),      QStringLiteral("boots.test"),
                                QStringLiteral("market.test"),    QStringLiteral("deals.test")};
inline constexpr int kDays = 4;

inline QString Plus(const QString& keyword)
{
    return QString(keyword).replace(u' ', u'+');
}

// The five result hosts of a keyword in an engine on a day: the six hosts turned by a step of
// their own, so that the own site climbs, falls, leaves and comes back.
inline QStringList HostsOn(int keyword, int engine, int day)
{
    QStringList hosts;
    const int turn = (keyword * 2 + engine + day * (engine + 1)) % kHosts.size();
    for (int i = 0; i < 5; ++i)
        hosts.append(kHosts.at((turn + i) % kHosts.size()));
    return hosts;
}

inline QByteArray GooglePage(const QString& keyword, const QStringList& hosts)
{
    QByteArray page;
    for (const QString& host : hosts)
        page += "<h3 class=\"r\"><a href=\"http://" + host.toUtf8() + "/" + Plus(keyword).toUtf8() + "\">" +
                keyword.toUtf8() + " at " + host.toUtf8() + "</a></h3>Snippet.";
    // Google relates two searches to every keyword.
    for (const char* related : {"+sale", "+kids"})
        page += "<p><a href=\"/search?q=" + Plus(keyword).toUtf8() + related +
                "&amp;sa=X&amp;ved=0ENUCKAA\">" + keyword.toUtf8() + "</a></p>";
    return page;
}

inline QByteArray YahooPage(const QString& keyword, const QStringList& hosts)
{
    QByteArray page = "<h2>Web Results</h2><ol>";
    for (int i = 0; i < hosts.size(); ++i)
        page += "<li id=\"" + QByteArray::number(i + 1) + "\"><h3>" + keyword.toUtf8() + " at " +
                hosts.at(i).toUtf8() + "</h3><span class=url>" + hosts.at(i).toUtf8() + "/" +
                Plus(keyword).toUtf8() + "</span><div class=\"abstr\">Sale.</div></li>";
    return page + "</ol>";
}

inline QByteArray BingRss(const QString& keyword, const QStringList& hosts)
{
    QByteArray page = "<rss><channel>";
    for (const QString& host : hosts)
        page += "<item><title>" + keyword.toUtf8() + " at " + host.toUtf8() + "</title><link>http://" +
                host.toUtf8() + "/" + Plus(keyword).toUtf8() +
                "</link><description>Boots.</description></item>";
    return page + "</channel></rss>";
}

// A project "Shoes" looked up on four days (2026-01-05 to 08, 10:00 UTC) for five keywords in the
// three engines, through the command line against the fixture server; Bing blocks "green shoes"
// on the third day.
class HistoryRig
{
public:
    HistoryRig()
    {
        for (const QString& host : {QStringLiteral("www.google.com"), QStringLiteral("search.yahoo.com"),
                                    QStringLiteral("www.bing.com")}) {
            m_entries.append(m_server.ConnectToEntry(host));
            m_temp.profile().WriteProfileInt(host, QStringLiteral("Connection Min Wait"), 0);
            m_temp.profile().WriteProfileInt(host, QStringLiteral("Connection Max Wait"), 0);
        }
        m_temp.profile().WriteProfileInt(QStringLiteral("Settings"),
                                         QStringLiteral("Blocked Pause (Minutes)"), 0);
        m_temp.profile().Sync();
        m_dataDir = QStringList{QStringLiteral("--data-dir"), m_data.path() + QStringLiteral("/")};
    }

    CliResult Run(const QStringList& args, const QString& now = QString())
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("FERNBROOK_CONNECT_TO"), m_entries.join(u','));
        if (!now.isEmpty())
            environment.insert(QStringLiteral("FERNBROOK_NOW"), now);
        return RunCli(args + m_dataDir, m_temp.path(), QByteArray(), environment);
    }

    void ServeDay(int day)
    {
        for (int k = 0; k < kKeywords.size(); ++k) {
            const QString& keyword = kKeywords.at(k);
            const QString q = Plus(keyword);
            m_server.Set(QStringLiteral("/search?q=") + q + QStringLiteral("&num=100&gl=us&hl=en"),
                         FixtureAnswer::Page(GooglePage(keyword, HostsOn(k, 0, day))));
            m_server.Set(QStringLiteral("/search?p=") + q + QStringLiteral("&n=100&vc=us"),
                         FixtureAnswer::Page(YahooPage(keyword, HostsOn(k, 1, day))));
            const QString bing =
                QStringLiteral("/search?q=") + q +
                QStringLiteral("&count=50&setlang=en-US&format=rss&setmkt=en-US&showResults=1");
            if (day == 2 && keyword == QStringLiteral("green shoes"))
                m_server.Set(bing, FixtureAnswer::Status(429));
            else
                m_server.Set(bing, FixtureAnswer::Page(BingRss(keyword, HostsOn(k, 2, day))));
        }
    }

    // Creates the project and looks its keywords up on every day; false when a day went wrong.
    bool Build()
    {
        if (Run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shoes")}).exitCode != 0)
            return false;
        for (int day = 0; day < kDays; ++day) {
            ServeDay(day);
            const QString now =
                QDateTime(QDate(2026, 1, 5 + day), QTime(10, 0), Qt::UTC).toString(Qt::ISODate);
            const CliResult add = Run(QStringList{QStringLiteral("research"), QStringLiteral("add"),
                                                  QStringLiteral("--project"), QStringLiteral("Shoes"),
                                                  QStringLiteral("--force")} +
                                          kKeywords,
                                      now);
            // The blocked day reports its block; every other day succeeds.
            if (day != 2 && add.exitCode != 0) {
                qWarning() << add.err;
                return false;
            }
        }
        return true;
    }

    QString DataPath(const QString& relative) const { return m_data.filePath(relative); }
    // The data folder the projects are in, as a window takes it.
    QString DataDirectory() const { return m_data.path() + QStringLiteral("/"); }

private:
    CFixtureHttpServer m_server;
    TempProfile m_temp;
    QTemporaryDir m_data;
    QStringList m_entries;
    QStringList m_dataDir;
};

} // namespace historyrig
