/*
 * Tests the main window's rules as plain functions, without any widget: command texts and ids,
 * which commands are enabled in a given window state, and queuing research for a keyword against
 * whether the window may close. It also covers the region change question, help topic lookup, view
 * mapping and titles, parsing of the settings description, project save names and web links. Where
 * a rule needs them, a document and a look-up queue are built on temporary profile and data
 * folders. The table-driven tests build their cases in the matching _data slot.
 */
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/app/CommandId.h"
#include "core/app/CommandRules.h"
#include "core/app/CommandTable.h"
#include "core/app/HelpTopics.h"
#include "core/app/KelpieDoc.h"
#include "core/app/ProjectNameCheck.h"
#include "core/app/ResearchKeyword.h"
#include "core/app/SettingsDescription.h"
#include "core/app/WebLinks.h"
#include "core/app/WorkViews.h"
#include "core/research/SearchUrls.h"
#include "core/settings/ProfileKeys.h"
#include "core/tables/ArchiveReporter.h"
#include "core/web/LookupQueue.h"

#include <QtTest>
#include <algorithm>

// The main window's decisions, taken without a window.
class FrameRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandTexts();
    void enablingRules_data();
    void enablingRules();
    void researchKeywordAndExitGuard();
    void regionQuestion();
    void helpTopics_data();
    void helpTopics();
    void shippedTopics();
    void views();
    void settingsDescription();
    void projectSaveName_data();
    void projectSaveName();
    void webLinks();
};

void FrameRulesTest::commandTexts()
{
    // FindCommand looks an entry up by command id.
    const CommandText stop = app::FindCommand(kCmdStopAll);
    QCOMPARE(stop.caption, QStringLiteral("Stop All"));
    QCOMPARE(stop.tip, QStringLiteral("Stop all lookups"));
    const CommandText find = app::FindCommand(kCmdFind);
    QCOMPARE(find.caption, QStringLiteral("Find"));
    QCOMPARE(find.shortcut, QStringLiteral("Ctrl+F"));
    QCOMPARE(app::FindCommand(kCmdOpen).caption, QStringLiteral("&Open..."));
    // An unknown id gives an entry whose id is 0.
    QCOMPARE(app::FindCommand(12345).id, 0);
    QSet<int> seen;
    // Ids must be unique across the table, and each default quick-access command must be in it.
    for (const CommandText& entry : app::CommandTable()) {
        QVERIFY2(!seen.contains(entry.id), qPrintable(QString::number(entry.id)));
        seen.insert(entry.id);
    }
    for (int command : app::DefaultQuickAccessCommands())
        QVERIFY(seen.contains(command));
}

void FrameRulesTest::enablingRules_data()
{
    QTest::addColumn<int>("command");
    // k current keyword, r rows, s selection, q queued, f a fetch runs, b browser
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("enabled");
    // enablingRules maps the state letters to FrameState fields, and every case has an open
    // document.
    QTest::newRow("find without keyword") << int(kCmdFind) << QStringLiteral("rs") << false;
    QTest::newRow("find") << int(kCmdFind) << QStringLiteral("k") << true;
    // No letter stands for a report, so the HTML report stays off even with k, r and s set.
    QTest::newRow("html report needs the report")
        << int(kCmdSummaryReportHtml) << QStringLiteral("krs") << false;
    QTest::newRow("pdf") << int(kCmdTopSitesPdf) << QStringLiteral("k") << true;
    QTest::newRow("search without selection") << int(kCmdSearchBing) << QStringLiteral("kr") << false;
    QTest::newRow("search") << int(kCmdSearchBing) << QStringLiteral("s") << true;
    QTest::newRow("delete all empty") << int(kCmdDeleteAllBaseKeywords) << QString() << false;
    QTest::newRow("delete all") << int(kCmdDeleteAllBaseKeywords) << QStringLiteral("r") << true;
    // No letter stands for the chooser, so copy stays off even with rows and a selection.
    QTest::newRow("copy needs its chooser") << int(kCmdCopyAllKeywords) << QStringLiteral("rs") << false;
    QTest::newRow("stop idle") << int(kCmdStopAll) << QString() << false;
    QTest::newRow("stop") << int(kCmdStopAll) << QStringLiteral("q") << true;
    QTest::newRow("stop while the last fetch runs") << int(kCmdStopAll) << QStringLiteral("f") << true;
    QTest::newRow("planner in browser") << int(kCmdGoogleKwt) << QStringLiteral("b") << true;
    QTest::newRow("planner view missing") << int(kCmdGoogleKwt) << QString() << false;
    // No letter opens the database view, so even with every other letter the command stays off.
    QTest::newRow("database view missing") << int(kCmdKeywordDatabase) << QStringLiteral("krsqb") << false;
    QTest::newRow("about") << int(kCmdAbout) << QString() << true;
    QTest::newRow("position history without keyword")
        << int(kCmdPositionHistory) << QStringLiteral("h") << false;
    QTest::newRow("position history without view")
        << int(kCmdPositionHistory) << QStringLiteral("k") << false;
    QTest::newRow("position history") << int(kCmdPositionHistory) << QStringLiteral("hk") << true;
    QTest::newRow("visibility") << int(kCmdVisibilityChart) << QStringLiteral("h") << true;
    QTest::newRow("visibility without view") << int(kCmdVisibilityChart) << QStringLiteral("krs") << false;
    QTest::newRow("run log") << int(kCmdRunLog) << QStringLiteral("h") << true;
    // Keyword lists: L shown, R rows, S selection, U undo, C clipboard text.
    QTest::newRow("keyword add without list") << int(kCmdKwAdd) << QStringLiteral("krs") << false;
    QTest::newRow("keyword add") << int(kCmdKwAdd) << QStringLiteral("L") << true;
    QTest::newRow("find in keyword list") << int(kCmdFind) << QStringLiteral("L") << true;
    QTest::newRow("paste without text") << int(kCmdKwPaste) << QStringLiteral("LRSU") << false;
    QTest::newRow("paste") << int(kCmdKwPaste) << QStringLiteral("LC") << true;
    QTest::newRow("undo without snapshot") << int(kCmdKwUndo) << QStringLiteral("LRSC") << false;
    QTest::newRow("undo") << int(kCmdKwUndo) << QStringLiteral("LU") << true;
    QTest::newRow("sort empty list") << int(kCmdKwSortDescending) << QStringLiteral("L") << false;
    QTest::newRow("sort") << int(kCmdKwSortDescending) << QStringLiteral("LR") << true;
    QTest::newRow("export selected without selection")
        << int(kCmdKwExportSelectedCsv) << QStringLiteral("LR") << false;
    QTest::newRow("copy selected alias") << int(kCmdKwCopySelectedRows) << QStringLiteral("LRS") << true;
    // Remove duplicates stays on even when the shown list has no rows.
    QTest::newRow("remove duplicates, empty list")
        << int(kCmdKwRemoveDuplicates) << QStringLiteral("L") << true;
}

void FrameRulesTest::enablingRules()
{
    QFETCH(int, command);
    QFETCH(QString, state);
    QFETCH(bool, enabled);
    FrameState frame;
    frame.hasDocument = true;
    frame.hasCurrentKeyword = state.contains(u'k');
    // Any nonzero count works; 2, 3 and 1 are enough to turn the rules on.
    frame.competitionRows = state.contains(u'r') ? 2 : 0;
    frame.hasBaseSelection = state.contains(u's');
    frame.lookupsQueued = state.contains(u'q');
    frame.lookupsRunning = state.contains(u'f');
    frame.openKwtInBrowser = state.contains(u'b');
    frame.hasOverTimeView = state.contains(u'h');
    frame.keywordView.hasList = state.contains(u'L');
    frame.keywordView.rows = state.contains(u'R') ? 3 : 0;
    frame.keywordView.selectedRows = state.contains(u'S') ? 1 : 0;
    frame.keywordView.canUndo = state.contains(u'U');
    frame.keywordView.clipboardHasText = state.contains(u'C');
    QCOMPARE(app::IsCommandEnabled(command, frame), enabled);
}

void FrameRulesTest::researchKeywordAndExitGuard()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    // A tick of 3,600,000 ms (one hour) keeps any queued look-up from coming due during the test.
    LookupTiming timing = LookupTiming::Product();
    timing.tickMs = 3600 * 1000;
    CLookupQueue queue(profile.profile(), timing);
    // With no document nothing is queued, so the window may still close.
    QCOMPARE(app::ResearchKeyword(nullptr, queue, QStringLiteral("x"), QStringLiteral("all"), false, true),
             0);
    QVERIFY(app::MayCloseFrame(queue));

    int row = -2;
    // The "all" type queues 3 look-ups where "Google" alone queues 1; making the keyword current
    // puts it in row 0 and sets it as the pivot.
    QCOMPARE(app::ResearchKeyword(&doc, queue, QStringLiteral("blue widgets"), QStringLiteral("all"), false,
                                  true, &row),
             3);
    QCOMPARE(row, 0);
    QCOMPARE(doc.m_searchResults.GetPivot(), QStringLiteral("blue widgets"));
    // Queued look-ups hold the window open.
    QVERIFY(!app::MayCloseFrame(queue));
    FrameState state = app::FrameStateOf(&doc, queue, true);
    QVERIFY(state.hasCurrentKeyword && state.lookupsQueued);
    QCOMPARE(state.competitionRows, 1);

    // Without making it current, another keyword only queues.
    QCOMPARE(app::ResearchKeyword(&doc, queue, QStringLiteral("red"), QStringLiteral("Google"), false, false,
                                  &row),
             1);
    // A keyword that is not made current gets row -1 and adds no row.
    QCOMPARE(row, -1);
    QCOMPARE(doc.m_searchResults.GetRowCount(), 1);
    // Stopping empties the queue, so closing is allowed again.
    queue.StopAllLookups();
    QVERIFY(app::MayCloseFrame(queue));

    app::ResearchKeyword(&doc, queue, QStringLiteral("green"), QStringLiteral("all"), false, true);
    // "green" raises the row count from 1 to 2; deleting row 0, the current keyword, clears the
    // pivot and leaves 1 row.
    QCOMPARE(app::DeleteBaseKeywords(doc, {0}), 1); // the current one
    QVERIFY(doc.m_searchResults.GetPivot().isEmpty());
    QCOMPARE(doc.m_searchResults.GetRowCount(), 1);
    app::DeleteAllBaseKeywords(doc);
    QCOMPARE(doc.m_searchResults.GetRowCount(), 0);
}

void FrameRulesTest::regionQuestion()
{
    TempProfile profile;
    TempDataDir data;
    CArchiveReportList reports;
    CKelpieDoc doc(profile.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
    const QString uk = QStringLiteral("uk:United Kingdom");
    // Without results there is nothing to ask about.
    QVERIFY(!app::RegionChangeNeedsQuestion(doc, uk)); // no results
    doc.m_searchResults.SetCurrentKeyword(QStringLiteral("tea"));
    QVERIFY(app::RegionChangeNeedsQuestion(doc, uk));
    // The region comparison ignores case.
    QVERIFY(!app::RegionChangeNeedsQuestion(doc, QStringLiteral("US:united states"))); // same region
    // An empty region falls back to us:United States.
    doc.m_marketRegion.clear();
    QCOMPARE(app::EffectiveRegion(doc), QStringLiteral("us:United States"));
    QVERIFY(!app::RegionChangeNeedsQuestion(doc, QStringLiteral("us:United States")));
}

void FrameRulesTest::helpTopics_data()
{
    QTest::addColumn<QString>("topics");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("found");
    // Topics run from [[key]] to [[end]], and the last topic has no end marker.
    const QString topics = QStringLiteral("[[na]]\n<p>none</p>\n[[end]]\n\n[[A]]<!--<h4>A</h4>-->[[end]]\n"
                                          "[[A]]second[[end]]\n[[Tail]]\nrest");
    // An empty key finds the [[na]] topic, and the newlines around its body are kept.
    QTest::newRow("empty key") << topics << QString() << QStringLiteral("\n<p>none</p>\n") << true;
    // Only the first of the two [[A]] topics is used, and its comment markers are removed as the
    // expected body shows.
    QTest::newRow("first of two, trimmed")
        << topics << QStringLiteral("[[A]]") << QStringLiteral("h4>A</h4") << true;
    // A topic without an end marker runs to the end of the text.
    QTest::newRow("no end marker") << topics << QStringLiteral("[[Tail]]") << QStringLiteral("\nrest")
                                   << true;
    QTest::newRow("case matters") << topics << QStringLiteral("[[a]]") << app::kHelpNotAvailable << false;
    QTest::newRow("no topics") << QString() << QStringLiteral("[[A]]") << app::kHelpNotAvailable << false;
}

void FrameRulesTest::helpTopics()
{
    QFETCH(QString, topics);
    QFETCH(QString, key);
    QFETCH(QString, body);
    QFETCH(bool, found);
    // wasFound starts at the opposite of the expected value, so the check proves the function sets
    // it.
    bool wasFound = !found;
    QCOMPARE(app::HelpTopicBody(topics, key, &wasFound), body);
    QCOMPARE(wasFound, found);
}

void FrameRulesTest::shippedTopics()
{
    const QString topics = app::LoadHelpResource(app::kHelpTopicsResource);
    QVERIFY(!topics.isEmpty());
    QVERIFY(!app::LoadHelpResource(app::kHelpStyleResource).isEmpty());
    for (WorkView view : {WorkView::KeywordLists, WorkView::KeywordDatabase, WorkView::SitePop}) {
        bool found = false;
        app::HelpTopicBody(topics, app::HelpTopicOf(view), &found);
        QVERIFY(found);
    }
    bool found = true;
    app::HelpTopicBody(topics, app::HelpTopicOf(WorkView::Research), &found);
    QVERIFY(!found); // the research view has no topic of its own
    // An empty key gives the shipped "not available" topic.
    QVERIFY(app::HelpTopicBody(topics, QString())
                .contains(QStringLiteral("Help is not available on this topic.")));
}

void FrameRulesTest::views()
{
    // "Kw Manager" maps to the lists view, while "Kw Database" depends on the command; an unknown
    // entry maps to Research.
    QCOMPARE(app::ViewOfTaskEntry(QStringLiteral("Kw Manager"), kCmdKeywordDatabase), WorkView::KeywordLists);
    QCOMPARE(app::ViewOfTaskEntry(QStringLiteral("Kw Database"), kCmdKeywordDatabase),
             WorkView::KeywordDatabase);
    QCOMPARE(app::ViewOfTaskEntry(QStringLiteral("Kw Database"), kCmdGoogleKwt), WorkView::KeywordPlanner);
    QCOMPARE(app::ViewOfTaskEntry(QStringLiteral("anything"), kCmdKeywordDatabase), WorkView::Research);
    QVERIFY(app::ShowsRegionPane(WorkView::Research));
    QVERIFY(!app::ShowsRegionPane(WorkView::KeywordPlanner));
    // The title names the project and the view.
    QCOMPARE(app::WindowTitle(WorkView::KeywordDatabase, QStringLiteral("Shoes")),
             QStringLiteral("Shoes - Keyword Database - Fernbrook"));
    // Mapping each view to its task entry and back gives the same view, with the planner needing
    // kCmdGoogleKwt.
    for (WorkView view : {WorkView::Research, WorkView::KeywordLists, WorkView::KeywordDatabase,
                          WorkView::KeywordPlanner, WorkView::SitePop})
        QCOMPARE(app::ViewOfTaskEntry(app::TaskEntryOfView(view),
                                      view == WorkView::KeywordPlanner ? kCmdGoogleKwt : kCmdKeywordDatabase),
                 view);
    QCOMPARE(app::HelpTopicOf(WorkView::KeywordPlanner), QStringLiteral("[[Google Kw Database]]"));
}

void FrameRulesTest::settingsDescription()
{
    // The first 12 strings are three items of the program's own description; five items of four
    // strings follow, each a name, a kind, a default and an empty fourth.
    const QList<SettingItem> items = app::ParseSettingsDescription(
        app::AppSettingsDescription().mid(0, 12) + QStringList{QStringLiteral("<b>Other</b> &amp; more"),
                                                               QStringLiteral("Category"),
                                                               QString(),
                                                               QString(),
                                                               QStringLiteral("Limit"),
                                                               QStringLiteral("NUMBER"),
                                                               QStringLiteral("5:1:9"),
                                                               QString(),
                                                               QStringLiteral("Name"),
                                                               QStringLiteral("text"),
                                                               QStringLiteral("x"),
                                                               QString(),
                                                               QStringLiteral("Off"),
                                                               QStringLiteral("bool"),
                                                               QStringLiteral("0"),
                                                               QString(),
                                                               QStringLiteral("Odd"),
                                                               QStringLiteral("number"),
                                                               QStringLiteral("abc"),
                                                               QString()});
    // 3 + 5 = 8 items.
    QCOMPARE(items.size(), 8);
    QCOMPARE(items.at(1).kind, SettingItem::Kind::Bool);
    QCOMPARE(items.at(1).section, QStringLiteral("Settings"));
    QCOMPARE(items.at(1).defaultValue, 1);
    QCOMPARE(items.at(2).defaultValue, 1440);
    // The category's HTML is stripped and &amp; is decoded, and the category then becomes the
    // section of the items after it.
    QCOMPARE(items.at(3).key, QStringLiteral("Other & more"));
    QCOMPARE(items.at(4).section, QStringLiteral("Other & more"));
    // "5:1:9" reads as default, minimum and maximum; the kind name "NUMBER" is matched whatever
    // its case.
    QCOMPARE(items.at(4).defaultValue, 5);
    QCOMPARE(items.at(4).minimum, 1);
    QCOMPARE(items.at(4).maximum, 9);
    QCOMPARE(items.at(5).kind, SettingItem::Kind::Text);
    QCOMPARE(items.at(6).defaultValue, 0);
    // A number whose default is not numeric, "abc", defaults to 0.
    QCOMPARE(items.at(7).defaultValue, 0);

    // The dialog's items write the keys the program reads, with the same defaults.
    const QList<SettingItem> app = app::ParseSettingsDescription(app::AppSettingsDescription());
    const auto find = [&app](const QString& section, const QString& key) {
        const auto it = std::find_if(app.cbegin(), app.cend(), [&](const SettingItem& item) {
            return item.section == section && item.key == key;
        });
        // A missing item comes back as a default SettingItem, whose kind the checks below expect
        // to be Unknown.
        return it == app.cend() ? SettingItem{} : *it;
    };
    // Each integer key the program reads must be in the dialog, with the same default.
    for (const ProfileIntKey& key :
         {ProfileKeys::ResultPageLimit, ProfileKeys::BlockedPauseMinutes, ProfileKeys::DeadServiceLookups,
          ProfileKeys::KwMultiplyLimit, ProfileKeys::WebVisibilityRefreshMinutes,
          ProfileKeys::KeywordImportLimit, ProfileKeys::KwLengthWarning, ProfileKeys::HttpTimeout,
          ProfileKeys::MaxSimulHttpConnections, ProfileKeys::EnableAutoDocLoad,
          ProfileKeys::AllowFullProjectBrowsing, ProfileKeys::OpenGoogleKwtInBrowser}) {
        QVERIFY2(find(key.section, key.key).kind != SettingItem::Kind::Unknown, qPrintable(key.key));
        QCOMPARE(find(key.section, key.key).defaultValue, key.defaultValue);
    }
    for (const ProfileTextKey& key : {ProfileKeys::ReportName, ProfileKeys::CompanyName}) {
        QCOMPARE(find(key.section, key.key).kind, SettingItem::Kind::Text);
        QCOMPARE(find(key.section, key.key).defaultText, key.defaultValue);
    }
    // The host waits of the three engines, in the sections the look-up queue reads.
    for (const QString& host :
         {research::kGoogleSearchHost, research::kYahooSearchHost, research::kBingSearchHost}) {
        QCOMPARE(find(host, ProfileKeys::kConnectionMinWait).defaultValue,
                 ProfileKeys::kConnectionMinWaitDefault);
        QCOMPARE(find(host, ProfileKeys::kConnectionMaxWait).defaultValue,
                 ProfileKeys::kConnectionMaxWaitDefault);
    }
    // Each engine's section has a text "Search Source" whose default is "direct".
    for (const QString engine : {QStringLiteral("Google"), QStringLiteral("Yahoo"), QStringLiteral("Bing")}) {
        const SettingItem source = find(engine, QStringLiteral("Search Source"));
        QCOMPARE(source.kind, SettingItem::Kind::Text);
        QCOMPARE(source.defaultText, QStringLiteral("direct"));
    }
}

void FrameRulesTest::projectSaveName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("name");
    // Punctuation-only input is invalid. "GARDEN" matches the existing "Garden" regardless of
    // case, so an overwrite is asked and the typed case is kept.
    QTest::newRow("cleaned") << QStringLiteral("my.site: test") << int(ProjectNameCheck::Result::Accept)
                             << QStringLiteral("my site test");
    QTest::newRow("empty") << QStringLiteral(" .:; ") << int(ProjectNameCheck::Result::Invalid) << QString();
    QTest::newRow("existing") << QStringLiteral("GARDEN") << int(ProjectNameCheck::Result::AskOverwrite)
                              << QStringLiteral("GARDEN");
}

void FrameRulesTest::projectSaveName()
{
    QFETCH(QString, typed);
    QFETCH(int, result);
    QFETCH(QString, name);
    const ProjectNameCheck check = app::CheckProjectSaveName(typed, {QStringLiteral("Garden")});
    QCOMPARE(int(check.result), result);
    QCOMPARE(check.name, name);
    QCOMPARE(app::OverwriteQuestion(QStringLiteral("Garden")), QStringLiteral("Overwrite \"Garden\"?"));
}

void FrameRulesTest::webLinks()
{
    const QString url = app::WebLinkUrl(app::PageWordOfCommand(kCmdKnowledgeBase));
    QVERIFY(url.contains(QStringLiteral("&page=docs&source=")));
    QVERIFY(url.contains(QStringLiteral("&partner=")));
    // The version ends with the day of the build (MMddyyyy): a real day, not one in the future.
    const QDate built = QDate::fromString(url.right(8), QStringLiteral("MMddyyyy"));
    QVERIFY(built.isValid());
    QVERIFY(built <= QDateTime::currentDateTimeUtc().date());
    QVERIFY(built > QDate(2026, 1, 1));
    // About has no page word, while the news feed's is "feed".
    QVERIFY(app::PageWordOfCommand(kCmdAbout).isEmpty());
    QCOMPARE(app::PageWordOfCommand(kCmdNewsFeed), QStringLiteral("feed"));
}

QTEST_MAIN(FrameRulesTest)
#include "tst_framerules.moc"
