#pragma once

#include "FixtureHttpServer.h"
#include "core/app/KelpieDoc.h"
#include "core/app/LookupSession.h"
#include "core/settings/Profile.h"
#include "core/settings/ProfileKeys.h"

#include <QStringList>

// The engines' answers for "red shoes" and the server that gives them: www.shoes.test is in Google
// and Bing, www.kids.test in Yahoo.
namespace redshoes {

inline const QByteArray kGooglePage =
    "<html><body><div id=\"resultStats\">About 3 results</div>"
    "<h3 class=\"r\"><a href=\"/url?q=http://www.shoes.test/red/&amp;sa=U\">Cheap Red Shoes Online</a></h3>"
    "<div class=\"s\">Red shoes for every day, delivered free.</div>"
    "<h3 class=\"r\"><a href=\"http://www.shoes.test/kids\">Red Shoes For Kids</a></h3>"
    "<div class=\"s\">Kids love red shoes.</div>"
    "<h3 class=\"r\"><a href=\"http://www.boots.test/\">Red Boots And Shoes</a></h3>"
    "<div class=\"s\">Boots for red shoes fans.</div></body></html>";
inline const QByteArray kYahooPage =
    "<html><body><h2>Web Results</h2><ol>"
    "<li id=\"1\"><div class=\"res\"><h3><a href=\"x\">Red Shoes For Kids</a></h3>"
    "<span class=url>www.kids.test/<b>red</b>-shoes</span><div class=\"abstr\">Red "
    "shoes sale.</div></div></li>"
    "</ol></body></html>";
inline const QByteArray kBingRss =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?><rss version=\"2.0\"><channel><title>Bing: red shoes</title>"
    "<item><title>Red Boots And Shoes</title><link>http://www.boots.test/</link>"
    "<description>Boots.</description></item>"
    "<item><title>Cheap Red Shoes Online</title><link>http://www.shoes.test/red</link>"
    "<description>Red shoes &amp;amp; boots.</description></item></channel></rss>";

// The request targets of a query (words joined by "+") for the default region.
inline QString GooglePath(const QString& query)
{
    return QStringLiteral("/search?q=") + query + QStringLiteral("&num=100&gl=us&hl=en");
}
inline QString YahooPath(const QString& query)
{
    return QStringLiteral("/search?p=") + query + QStringLiteral("&n=100&vc=us");
}
inline QString BingPath(const QString& query)
{
    return QStringLiteral("/search?q=") + query +
           QStringLiteral("&count=50&setlang=en-US&format=rss&setmkt=en-US&showResults=1");
}

inline const QStringList kSearchHosts{QStringLiteral("www.google.com"), QStringLiteral("search.yahoo.com"),
                                      QStringLiteral("www.bing.com")};

// The hosts (the search hosts, the site look-up hosts) answered by one fixture server.
inline void RouteHosts(CProfile& profile, const CFixtureHttpServer& server, const QStringList& hosts)
{
    int key = 0;
    for (const QString& host : hosts)
        profile.WriteProfileString(ProfileKeys::kConnectTo, QString::number(++key),
                                   server.ConnectToEntry(host));
}

// The same routes as the command line takes them (FERNBROOK_CONNECT_TO).
inline QString ConnectToList(const CFixtureHttpServer& server, const QStringList& hosts)
{
    QStringList entries;
    for (const QString& host : hosts)
        entries.append(server.ConnectToEntry(host));
    return entries.join(u',');
}

// Stores the three pages of "red shoes" as if they had arrived, and makes it current.
inline void FillRedShoes(CKelpieDoc& document)
{
    CSearchResultTableData& results = document.m_searchResults;
    results.SetCurrentKeyword(QStringLiteral("red shoes"));
    results.StoreSearchPage(QStringLiteral("red shoes"), QStringLiteral("Google"),
                            QString::fromUtf8(kGooglePage));
    results.StoreSearchPage(QStringLiteral("red shoes"), QStringLiteral("Yahoo"),
                            QString::fromUtf8(kYahooPage));
    results.StoreSearchPage(QStringLiteral("red shoes"), QStringLiteral("Bing"), QString::fromUtf8(kBingRss));
    Q_EMIT document.ResultsChanged();
}

// The server answers the look-ups of "red shoes": Google as given, Yahoo and Bing with their pages.
inline void ServeRedShoes(CFixtureHttpServer& server,
                          const FixtureAnswer& google = FixtureAnswer::Page(kGooglePage))
{
    server.Set(GooglePath(QStringLiteral("red+shoes")), google);
    server.Set(YahooPath(QStringLiteral("red+shoes")), FixtureAnswer::Page(kYahooPage));
    server.Set(BingPath(QStringLiteral("red+shoes")),
               FixtureAnswer::Page(kBingRss, "application/rss+xml; charset=utf-8"));
}

// Runs the queued look-ups; the errors of failed ones, if any.
inline QString RunLookups(CLookupSession& session)
{
    session.ResetCounts();
    if (session.RunUntilIdle())
        return {};
    QStringList errors;
    for (const LookupResult& failure : session.TakeFailures())
        errors.append(failure.type + u' ' + failure.term + QStringLiteral(": ") + failure.text);
    return errors.join(u'\n');
}

} // namespace redshoes
