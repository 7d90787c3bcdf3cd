#include "FixtureHttpServer.h"
#include "Fixtures.h"
#include "FrameFixture.h"
#include "TempApplication.h"
#include "core/app/CommandId.h"
#include "core/app/LookupSession.h"
#include "core/app/ResearchFailures.h"
#include "core/reports/SummaryReport.h"
#include "core/settings/ProfileKeys.h"
#include "gui/app/BaseKeywordModel.h"
#include "gui/app/PersistentComboBox.h"
#include "gui/app/TaskPanel.h"
#include "gui/views/BoundTableModel.h"
#include "gui/views/KelpieView.h"
#include "gui/views/KwSuggestionView.h"
#include "gui/views/OwnSitePageView.h"
#include "gui/views/SERankCmpView.h"
#include "gui/views/SERankListCtrl.h"
#include "gui/views/SitePopView.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#define S(text) QStringLiteral(text)

namespace {

using Tester = QAbstractItemModelTester;
constexpr auto kQtTest = QAbstractItemModelTester::FailureReportingMode::QtTest;

// The engines' answers for "red shoes": www.shoes.test is in Google and Bing, www.kids.test in Yahoo.
const QByteArray kGooglePage =
    "<html><body><div id=\"resultStats\">About 3 results</div>"
    "<h3 class=\"r\"><a href=\"/url?q=http://www.shoes.test/red/&amp;sa=U\">Cheap Red Shoes Online</a></h3>"
    "<div class=\"s\">Red shoes for every day, delivered free.</div>"
    "<h3 class=\"r\"><a href=\"http://www.shoes.test/kids\">Red Shoes For Kids</a></h3>"
    "<div class=\"s\">Kids love red shoes.</div>"
    "<h3 class=\"r\"><a href=\"http://www.boots.test/\">Red Boots And Shoes</a></h3>"
    "<div class=\"s\">Boots for red shoes fans.</div></body></html>";
const QByteArray kYahooPage = "<html><body><h2>Web Results</h2><ol>"
                              "<li id=\"1\"><div class=\"res\"><h3><a href=\"x\">Red Shoes For Kids</a></h3>"
                              "<span class=url>www.kids.test/<b>red</b>-shoes</span><div class=\"abstr\">Red "
                              "shoes sale.</div></div></li>"
                              "</ol></body></html>";
const QByteArray kBingRss =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?><rss version=\"2.0\"><channel><title>Bing: red shoes</title>"
    "<item><title>Red Boots And Shoes</title><link>http://www.boots.test/</link>"
    "<description>Boots.</description></item>"
    "<item><title>Cheap Red Shoes Online</title><link>http://www.shoes.test/red</link>"
    "<description>Red shoes &amp;amp; boots.</description></item></channel></rss>";

QString GooglePath(const QString& query)
{
    return S("/search?q=") + query + S("&num=100&gl=us&hl=en");
}
QString YahooPath(const QString& query)
{
    return S("/search?p=") + query + S("&n=100&vc=us");
}
QString BingPath(const QString& query)
{
    return S("/search?q=") + query + S("&count=50&setlang=en-US&format=rss&setmkt=en-US&showResults=1");
}

// The three search hosts (and the site look-up hosts) answered by one fixture server.
void RouteHosts(CProfile& profile, const CFixtureHttpServer& server, const QStringList& hosts)
{
    int key = 0;
    for (const QString& host : hosts)
        profile.WriteProfileString(ProfileKeys::kConnectTo, QString::number(++key),
                                   server.ConnectToEntry(host));
}

const QStringList kSearchHosts{S("www.google.com"), S("search.yahoo.com"), S("www.bing.com")};

// Stores the three pages of "red shoes" as if they had arrived, and makes it current.
void FillRedShoes(CKelpieDoc& document)
{
    CSearchResultTableData& results = document.m_searchResults;
    results.SetCurrentKeyword(S("red shoes"));
    results.StoreSearchPage(S("red shoes"), S("Google"), QString::fromUtf8(kGooglePage));
    results.StoreSearchPage(S("red shoes"), S("Yahoo"), QString::fromUtf8(kYahooPage));
    results.StoreSearchPage(S("red shoes"), S("Bing"), QString::fromUtf8(kBingRss));
    document.UpdateAllViews(nullptr);
}

QStringList ListTexts(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

// Runs the queued look-ups; the errors of failed ones, if any.
QString RunLookups(CLookupSession& session)
{
    session.ResetCounts();
    if (session.RunUntilIdle())
        return {};
    QStringList errors;
    for (const LookupResult& failure : session.TakeFailures())
        errors.append(failure.type + S(" ") + failure.term + S(": ") + failure.text);
    return errors.join(u'\n');
}

} // namespace

class ResearchViewsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void analyzeFillsTheListsAndSwitchesWithTheBaseKeyword();
    void lookupAndQueueSuggestions();
    void selectedHostIsMarkedInTheOtherLists();
    void sortingAComparisonList();
    void siteBoxAddsASiteAndItsFiguresArrive();
    void ownSitePageShowsPhrasesAndLinks();
    void reportWritesThePageOfTheCore();
    void failedLookupShowsOnItsRow();
    void baseKeywordsToAKeywordList();
};

void ResearchViewsTest::analyzeFillsTheListsAndSwitchesWithTheBaseKeyword()
{
    CFixtureHttpServer server;
    server.Set(GooglePath(S("red+shoes")), FixtureAnswer::Page(kGooglePage));
    server.Set(YahooPath(S("red+shoes")), FixtureAnswer::Page(kYahooPage));
    server.Set(BingPath(S("red+shoes")), FixtureAnswer::Page(kBingRss, "application/rss+xml; charset=utf-8"));
    server.Set(GooglePath(S("blue+boots")),
               FixtureAnswer::Page("<html><body><h3 class=\"r\"><a href=\"http://www.blue.test/\">Blue "
                                   "Boots</a></h3><div class=\"s\">Blue boots.</div></body></html>"));
    server.Set(YahooPath(S("blue+boots")), FixtureAnswer::Page("<html><body>No results</body></html>"));
    server.Set(BingPath(S("blue+boots")),
               FixtureAnswer::Page("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel></channel></rss>",
                                   "application/rss+xml"));
    TempApplication application;
    RouteHosts(application.profile(), server, kSearchHosts);
    ScriptedFrameUi ui;
    CMainFrame frame(application.context(), ui);
    frame.show();
    CSERankCmpView* comparison = frame.RankComparisonView();
    CKwSuggestionView* suggestions = frame.KelpieView()->SuggestionView();
    Tester suggestionTester(suggestions->model(), kQtTest);
    Tester googleTester(comparison->List(0)->model(), kQtTest);
    Tester bingTester(comparison->List(2)->model(), kQtTest);
    QCOMPARE(frame.KelpieView()->tabText(0), S("Keywords"));

    frame.TaskPanel()->KeywordBox()->setEditText(S("red shoes"));
    QTest::mouseClick(frame.TaskPanel()->AnalyzeButton(), Qt::LeftButton);
    CLookupSession& session = application.context().Session();
    QCOMPARE(RunLookups(session), QString());
    QCOMPARE(ListTexts(comparison->List(0)->model(), 1),
             (QStringList{S("www.shoes.test"), S("www.shoes.test"), S("www.boots.test")}));
    QCOMPARE(ListTexts(comparison->List(0)->model(), 0), (QStringList{S("1."), S("2."), S("3.")}));
    QCOMPARE(ListTexts(comparison->List(1)->model(), 1), QStringList{S("www.kids.test")});
    QCOMPARE(comparison->List(2)->model()->rowCount(), 2);
    QVERIFY(suggestions->model()->rowCount() >= 3);
    QVERIFY(ListTexts(suggestions->model(), 1).contains(S("Red Shoes")));
    QCOMPARE(comparison->Caption(0)->text(), S("Google"));

    // Another keyword becomes current: all views follow it; choosing the first again brings it back.
    frame.TaskPanel()->KeywordBox()->setEditText(S("blue boots"));
    frame.Analyze();
    QCOMPARE(RunLookups(session), QString());
    QCOMPARE(ListTexts(comparison->List(0)->model(), 1), QStringList{S("www.blue.test")});
    QCOMPARE(comparison->List(1)->model()->rowCount(), 0);
    QVERIFY(!ListTexts(suggestions->model(), 1).contains(S("Red Shoes")));
    const int redRow = frame.TaskPanel()->BaseKeywordModel()->FindKeyword(S("red shoes"));
    QVERIFY(redRow >= 0);
    frame.TaskPanel()->SelectRow(redRow);
    QCOMPARE(application.context().Document().m_searchResults.GetPivot(), S("red shoes"));
    QCOMPARE(comparison->List(0)->model()->rowCount(), 3);
    QCOMPARE(comparison->List(1)->model()->rowCount(), 1);
    QVERIFY(ListTexts(suggestions->model(), 1).contains(S("Red Shoes")));
}

void ResearchViewsTest::lookupAndQueueSuggestions()
{
    FrameFixture f;
    f.frame->show();
    FillRedShoes(f.document);
    CKwSuggestionView* view = f.frame->KelpieView()->SuggestionView();
    const QStringList words = ListTexts(view->model(), 1);
    QVERIFY(words.size() >= 3);
    QVERIFY(!view->Command(1460)->isEnabled());

    // One picked: it goes into the base keyword box; "Lookup Selected" makes it current and queues it.
    int pick = 0;
    while (words.at(pick).compare(S("red shoes"), Qt::CaseInsensitive) == 0)
        ++pick;
    const QString word = words.at(pick);
    view->SelectRow(pick);
    QCOMPARE(f.frame->TaskPanel()->KeywordBox()->currentText(), word);
    QVERIFY(view->Command(1460)->isEnabled());
    view->Command(1460)->trigger();
    QCOMPARE(f.document.m_searchResults.GetPivot(), word);
    QCOMPARE(f.queue.Queue().size(), 3);
    for (const LookupRequest& request : f.queue.Queue())
        QCOMPARE(request.term, word);
    QCOMPARE(f.frame->TaskPanel()
                 ->BaseKeywordModel()
                 ->index(f.frame->TaskPanel()->SelectedRow())
                 .data()
                 .toString(),
             word);
    // The new keyword has no results yet: its lists are empty, its captions say it waits.
    QCOMPARE(f.frame->RankComparisonView()->List(0)->model()->rowCount(), 0);
    QVERIFY(f.frame->RankComparisonView()->Caption(2)->text().contains(S("waiting in the queue")));
    QCOMPARE(view->model()->rowCount(), 0);

    // "Queue For Lookup" queues without changing the current keyword; "red shoes" has fresh pages.
    f.frame->TaskPanel()->SelectRow(f.frame->TaskPanel()->BaseKeywordModel()->FindKeyword(S("red shoes")));
    QCOMPARE(f.document.m_searchResults.GetPivot(), S("red shoes"));
    QCOMPARE(view->model()->rowCount(), words.size());
    view->selectAll();
    view->Command(32801)->trigger();
    QCOMPARE(f.document.m_searchResults.GetPivot(), S("red shoes"));
    QSet<QString> queued;
    for (const LookupRequest& request : f.queue.Queue())
        queued.insert(request.term);
    for (const QString& suggestion : words)
        QCOMPARE(queued.contains(suggestion), suggestion != S("red shoes"));
    f.queue.StopAllLookups();
}

void ResearchViewsTest::selectedHostIsMarkedInTheOtherLists()
{
    FrameFixture f;
    f.frame->show();
    FillRedShoes(f.document);
    CSERankCmpView* view = f.frame->RankComparisonView();
    CSERankModel* google = view->List(0)->RankModel();
    CSERankModel* yahoo = view->List(1)->RankModel();
    CSERankModel* bing = view->List(2)->RankModel();
    Tester tester(google, kQtTest);
    // Special colours: the hosts found by another engine.
    QVERIFY(google->index(0, 1).data(CSERankModel::SharedHostRole).toBool());
    QVERIFY(google->index(2, 1).data(CSERankModel::SharedHostRole).toBool());
    QVERIFY(!yahoo->index(0, 1).data(CSERankModel::SharedHostRole).toBool());
    QVERIFY(google->index(0, 1).data(Qt::BackgroundRole).isValid());
    QVERIFY(!yahoo->index(0, 1).data(Qt::BackgroundRole).isValid());

    // www.shoes.test picked in Google: Bing holds it (row 1, marked), Yahoo does not.
    view->List(0)->selectRow(1);
    QCOMPARE(view->CaptionMark(0), 1);
    QCOMPARE(view->CaptionMark(1), 0);
    QCOMPARE(view->CaptionMark(2), 1);
    QVERIFY(bing->index(1, 0).data(CSERankModel::MarkedHostRole).toBool());
    QVERIFY(!bing->index(0, 0).data(CSERankModel::MarkedHostRole).toBool());
    QVERIFY(!google->index(0, 0).data(CSERankModel::MarkedHostRole).toBool());
    QVERIFY(view->List(2)->selectionModel()->selectedRows().isEmpty()); // marked, not selected
    QVERIFY(view->Caption(2)->text().endsWith(S("Bing")));

    // Picking the Bing row of www.boots.test marks Google's row 3.
    view->List(2)->selectRow(0);
    QVERIFY(google->index(2, 0).data(CSERankModel::MarkedHostRole).toBool());
    QVERIFY(!google->index(0, 0).data(CSERankModel::MarkedHostRole).toBool());
    QCOMPARE(view->CaptionMark(1), 0);

    // "Open in Browser" of a comparison row.
    view->List(1)->selectRow(0);
    view->List(1)->Command(1453)->trigger();
    QCOMPARE(f.ui.openedUrls, QStringList{S("http://www.kids.test/red-shoes")});
    view->List(0)->selectAll();
    view->List(0)->Command(1455)->trigger();
    QVERIFY(f.ui.clipboard.startsWith(S("#\tHost Name\r\n1.\twww.shoes.test\r\n")));
}

void ResearchViewsTest::sortingAComparisonList()
{
    FrameFixture f;
    FillRedShoes(f.document);
    CSERankListCtrl* google = f.frame->RankComparisonView()->List(0);
    google->SortBy(S("Host Name"), true);
    QCOMPARE(ListTexts(google->model(), 0), (QStringList{S("1"), S("2"), S("3")}));
    QCOMPARE(ListTexts(google->model(), 1),
             (QStringList{S("www.boots.test"), S("www.shoes.test"), S("www.shoes.test")}));
    // Rows stay together: the boots row keeps its title.
    QCOMPARE(google->RankModel()->List().titles.first(), S("Red Boots And Shoes"));
    google->SortBy(S("#"), true);
    QCOMPARE(ListTexts(google->model(), 0), (QStringList{S("1."), S("2."), S("3.")}));
    QCOMPARE(ListTexts(google->model(), 1).first(), S("www.shoes.test"));
}

void ResearchViewsTest::siteBoxAddsASiteAndItsFiguresArrive()
{
    CFixtureHttpServer server;
    server.Set(S("/data"),
               FixtureAnswer::Page(FixtureBytes(S("realdata/alexa/alexa_2015-09_slocourts.net_ranked.xml")),
                                   "text/xml"));
    TempApplication application;
    // The Alexa service no longer answers; its look-ups are off unless asked for.
    application.profile().Write(ProfileKeys::DeadServiceLookups, 1);
    RouteHosts(application.profile(), server,
               {S("data.alexa.com"), S("toolbarqueries.google.com"), S("www.google.com"), S("www.bing.com"),
                S("blekko.com"), S("www.altavista.com")});
    ScriptedFrameUi ui;
    CMainFrame frame(application.context(), ui);
    frame.show();
    frame.ShowTaskEntry(S("Site/Link Pop"));
    CMySitePopView* view = frame.SitePopView();
    Tester tester(view->model(), kQtTest);
    frame.SiteBox()->setText(S("  slocourts.net "));
    QTest::keyClick(frame.SiteBox(), Qt::Key_Return);
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(view->SingleSelectedRow(), 0);
    QCOMPARE(view->Model()->Text(0, S("URL")), S("http://slocourts.net"));
    QVERIFY(!application.context().Queue().Queue().isEmpty());
    application.context().Session().RunUntilIdle(); // the other figures' hosts answer 404
    const int rank = view->Model()->FindColumn(S("Alexa Rank"));
    QCOMPARE(view->model()->index(0, rank).data().toString(), S("832124"));
    QCOMPARE(view->model()->index(0, 0).data().toString(), S("1"));
    // The same site again adds no row.
    QTest::keyClick(frame.SiteBox(), Qt::Key_Return);
    QCOMPARE(view->model()->rowCount(), 1);
}

void ResearchViewsTest::ownSitePageShowsPhrasesAndLinks()
{
    FrameFixture f;
    f.frame->show();
    CSitePopData& sites = f.document.m_sitePopData;
    sites.FindOrAddSite(S("http://www.shoes.test"));
    sites.FindOrAddSite(S("http://www.kids.test"));
    sites.StorePageResult(S("http://www.shoes.test"),
                          S("<html><body><a href=\"#\">Top</a> <a href=\"http://www.kids.test\">Kids</a> "
                            "<a href=\"/sale\">Sale</a></body></html>"),
                          S("HTTP/1.1 200 OK"));
    sites.StorePageKeywords(S("http://www.shoes.test"), S("002*Shoes\n001*Red Shoes\n->Red shoes. Shoes."));
    f.document.UpdateAllViews(nullptr);
    f.frame->ShowTaskEntry(S("Site/Link Pop"));
    CMySitePopView* view = f.frame->SitePopView();
    COwnSitePageView* page = f.frame->OwnSitePageView();
    Tester keywordTester(page->KeywordList()->model(), kQtTest);
    Tester linkTester(page->LinkList()->model(), kQtTest);
    view->SelectRow(0);
    QCOMPARE(sites.GetPivot(), S("http://www.shoes.test"));
    QCOMPARE(ListTexts(page->KeywordList()->model(), 1), (QStringList{S("Red Shoes"), S("Shoes")}));
    QCOMPARE(ListTexts(page->KeywordList()->model(), 0), (QStringList{S("1"), S("2")}));
    CBoundTableModel* links = page->LinkList()->Model();
    QCOMPARE(links->rowCount(), 3);
    QCOMPARE(links->Text(0, S("Checked?")), S("U"));
    QCOMPARE(links->Text(1, S("Checked?")), S("Y [Ext]"));
    QCOMPARE(links->Text(2, S("Checked?")), S("N"));
    // No single selection: the page view empties.
    view->clearSelection();
    QCOMPARE(page->KeywordList()->model()->rowCount(), 0);
    QCOMPARE(links->rowCount(), 0);

    // "Only Web Page URL" asks for the page of each selected site.
    view->SelectRow(1);
    view->Command(2245)->trigger();
    QCOMPARE(f.queue.Queue().size(), 1);
    QCOMPARE(f.queue.Queue().first().type, S("URL_NOHCW"));
    QCOMPARE(f.queue.Queue().first().term, S("http://www.kids.test"));
}

void ResearchViewsTest::reportWritesThePageOfTheCore()
{
    FrameFixture f;
    f.frame->show();
    FillRedShoes(f.document);
    f.frame->TaskPanel()->SelectRow(0);
    QVERIFY(f.action(kCmdSummaryReportHtml)->isEnabled());
    const QString path = f.data.filePath(S("red-shoes.htm"));
    const QString expectedPath = f.data.filePath(S("expected.htm"));
    QVERIFY(reports::WriteSummaryReport(
        expectedPath,
        reports::BuildSummaryReport(reports::GatherReportInput(f.document.m_searchResults, f.profile()),
                                    reports::ReportStyleSheet())));
    f.ui.files.enqueue(path);
    f.ui.answers.enqueue(IFrameUi::Answer::Yes);
    f.action(kCmdSummaryReportHtml)->trigger();
    QFile written(path);
    QFile expected(expectedPath);
    QVERIFY(written.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QCOMPARE(bytes, expected.readAll());
    QVERIFY(bytes.contains("<li class=\"li-words-odd\">Red Shoes</li>"));
    QCOMPARE(f.ui.questions.size(), 1);
    QVERIFY(f.ui.questions.first().contains(path));
    QCOMPARE(f.ui.openedUrls, QStringList{QUrl::fromLocalFile(path).toString()});
}

void ResearchViewsTest::failedLookupShowsOnItsRow()
{
    CFixtureHttpServer server;
    server.Set(GooglePath(S("red+shoes")), FixtureAnswer::OfKind(FixtureAnswer::Kind::Reset));
    server.Set(YahooPath(S("red+shoes")), FixtureAnswer::Page(kYahooPage));
    server.Set(BingPath(S("red+shoes")), FixtureAnswer::Page(kBingRss, "application/rss+xml; charset=utf-8"));
    TempApplication application;
    RouteHosts(application.profile(), server, kSearchHosts);
    ScriptedFrameUi ui;
    CMainFrame frame(application.context(), ui);
    frame.show();
    frame.TaskPanel()->KeywordBox()->setEditText(S("red shoes"));
    frame.Analyze();
    QVERIFY(!application.context().Session().RunUntilIdle());
    const QModelIndex row = frame.TaskPanel()->BaseKeywordModel()->index(0);
    QCOMPARE(row.data().toString(), S("red shoes"));
    QVERIFY(!row.data(Qt::DecorationRole).isNull());
    QVERIFY(row.data(Qt::ToolTipRole).toString().contains(S("Google: ")));
    QVERIFY(frame.Failures().HasFailure(S("Red Shoes")));
    QVERIFY(frame.RankComparisonView()->Caption(0)->text().contains(S("look-up failed")));
    QVERIFY(!frame.RankComparisonView()->Caption(1)->text().contains(S("failed")));
    // The lists wait for all three engines' pages.
    QCOMPARE(frame.RankComparisonView()->List(1)->model()->rowCount(), 0);

    // Looked up again with an answer: the mark goes.
    server.Set(GooglePath(S("red+shoes")), FixtureAnswer::Page(kGooglePage));
    application.context().Session().ResetCounts();
    frame.RunCommand(kCmdLookupBaseKeywordAgain);
    QCOMPARE(RunLookups(application.context().Session()), QString());
    QVERIFY(frame.TaskPanel()->BaseKeywordModel()->index(0).data(Qt::DecorationRole).isNull());
    QCOMPARE(frame.RankComparisonView()->Caption(0)->text(), S("Google"));
}

void ResearchViewsTest::baseKeywordsToAKeywordList()
{
    FrameFixture f;
    f.frame->show();
    for (const QString& keyword : {S("red shoes"), S("blue boots"), S("green hats")}) {
        f.frame->TaskPanel()->KeywordBox()->setEditText(keyword);
        f.frame->Analyze();
    }
    f.document.m_keywordLists.at(2).Add(S("red shoes"));
    QVERIFY(f.action(kCmdCopySelectedKeywords)->isEnabled());
    f.ui.listChoices.enqueue(2);
    f.action(kCmdCopyAllKeywords)->trigger();
    QCOMPARE(f.ui.listPrompts, QStringList{S("Export to another list: Please select the list to copy to.")});
    QCOMPARE(f.document.m_keywordLists.at(2).Entries(),
             (QStringList{S("red shoes"), S("green hats"), S("blue boots"), S("red shoes")}));
    QVERIFY(f.document.m_keywordLists.at(2).Undo());
    QCOMPARE(f.document.m_keywordLists.at(2).Entries(), QStringList{S("red shoes")});
    // Cancelled: nothing copied.
    f.action(kCmdCopySelectedKeywords)->trigger();
    QCOMPARE(f.document.m_keywordLists.at(2).GetSize(), 1);
    f.action(kCmdStopAll)->trigger();
}

QTEST_MAIN(ResearchViewsTest)
#include "tst_researchviews.moc"
