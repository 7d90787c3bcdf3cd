/*
 * Exercises the research-view helpers on a CKelpieDoc created with manual lifecycle: how
 * site-popularity cells are displayed, choosing and clearing the own site, appending to a keyword
 * list as one undo step, and preparing a typed site address. CKeywordListAppender is tested
 * separately: it collects entries while reading, and Finish merges them into a list that may have
 * changed in the meantime. Each document test builds its own TempProfile and TempDataDir, so no
 * profile or project data carries over between tests.
 */
#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/app/KelpieDoc.h"
#include "core/app/KeywordListAppender.h"
#include "core/app/ResearchViews.h"
#include "core/keywords/KeywordDialogSettings.h"
#include "core/tables/ArchiveReporter.h"

#include <QSignalSpy>
#include <QtTest>

// Shortens the many string literals in the test rows.
#define S(text) QStringLiteral(text)

class ResearchViewsCoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sitePopDisplay_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Only the Bing Links column, matched case-insensitively, shows -1 as a dash; the same
        // value under Google Links stays as it is.
        QTest::newRow("bing -1") << S("Bing Links") << S("-1") << S("-");
        QTest::newRow("bing case") << S("bing links") << S("-1") << S("-");
        QTest::newRow("bing count") << S("Bing Links") << S("12") << S("12");
        QTest::newRow("google -1") << S("Google Links") << S("-1") << S("-1");
    }
    void sitePopDisplay()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(app::SitePopDisplayText(column, text), shown);
    }

    void ownSiteSelection()
    {
        TempProfile temp;
        TempDataDir data;
        CArchiveReportList reports;
        CKelpieDoc document(temp.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
        CSitePopData& sites = document.m_sitePopData;
        sites.FindOrAddSite(S("http://www.shoes.test"));
        sites.StorePageResult(S("http://www.shoes.test"), S("<a href=\"/x\">X</a>"), QString());
        // The blank line and the part after the "->" line are not own-site texts; only the two
        // keyword lines end up in m_ownSiteTexts.
        sites.StorePageKeywords(S("http://www.shoes.test"), S("001*shoes\n\n002*Red\n->text"));
        QVERIFY(app::SelectOwnSite(document, S("http://www.shoes.test")));
        // The single anchor in the stored page gives exactly one row in m_pageLinks.
        QCOMPARE(document.m_ownSiteTexts, (QStringList{S("001*shoes"), S("002*Red")}));
        QCOMPARE(document.m_pageLinks.GetRowCount(), 1);
        // The address matches the current own site despite the different scheme case, so nothing
        // changes and the call returns false.
        QVERIFY(!app::SelectOwnSite(document, S("HTTP://www.shoes.test"))); // current already
        // An empty address clears both the own-site texts and the link table; clearing again finds
        // nothing to change and returns false.
        QVERIFY(app::SelectOwnSite(document, QString()));
        QVERIFY(document.m_ownSiteTexts.isEmpty());
        QCOMPARE(document.m_pageLinks.GetRowCount(), 0);
        QVERIFY(!app::SelectOwnSite(document, QString()));
    }

    void appendToKeywordList()
    {
        TempProfile temp;
        TempDataDir data;
        CArchiveReportList reports;
        CKelpieDoc document(temp.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
        CUndoStringArray& list = document.m_keywordLists.at(2);
        list.Add(S("red"));
        // With this snapshot in place the append becomes its own undo step, so a single Undo goes
        // back to just "red".
        list.SaveSnapshot(); // as after loading a project
        QVERIFY(app::AppendToKeywordList(document, 2, {S("red"), S("blue"), S("green")}));
        // The repeated "red" is appended as well: the list grows from 1 to 4 entries.
        QCOMPARE(list.GetSize(), 4);
        QVERIFY(list.Undo());
        QCOMPARE(list.Entries(), QStringList{S("red")});
        // An empty batch and a list index past the end both return false.
        QVERIFY(!app::AppendToKeywordList(document, 2, {}));
        QVERIFY(!app::AppendToKeywordList(document, 5, {S("x")}));
        QCOMPARE(keywords::KeywordListNames().last(), S("My Keyword List-E"));
    }

    void appenderKeepsChangesMadeWhileReading()
    {
        TempProfile temp;
        TempDataDir data;
        CArchiveReportList reports;
        CKelpieDoc document(temp.profile(), reports, CKelpieDoc::Lifecycle::Manual, data.path());
        CUndoStringArray& list = document.m_keywordLists.at(1);
        list.Add(S("red"));
        QSignalSpy changed(&document, &CKelpieDoc::KeywordListChanged);

        // Unchanged meanwhile: the grown copy is handed over.
        CKeywordListAppender quiet(document, 1);
        // Finish returns 1 when it handed entries over to the list and 0 otherwise, as the three
        // cases here show.
        quiet.Add(S("blue"));
        QCOMPARE(quiet.Finish(), 1);
        QCOMPARE(list.Entries(), (QStringList{S("red"), S("blue")}));

        // Changed while reading (an entry added, one edited in place): nothing of it is lost.
        CKeywordListAppender busy(document, 1);
        busy.Add(S("green"));
        // The list is changed between Add and Finish, as another command would change it while the
        // appender is still reading.
        list.Add(S("added meanwhile"));
        list.Entries()[0] = S("edited meanwhile");
        list.SaveSnapshot(); // as the command that changed it does
        // Finish merges instead of replacing the list with its copy: the edit, "blue" and the
        // meanwhile addition all stay, and "green" goes at the end.
        QCOMPARE(busy.Finish(), 1);
        QCOMPARE(list.Entries(),
                 (QStringList{S("edited meanwhile"), S("blue"), S("added meanwhile"), S("green")}));
        // One KeywordListChanged per Finish that handed something over, carrying the list index as
        // its first argument.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last().first().toInt(), 1);
        // The merge is an undo step of its own, so Undo removes only "green" and keeps the changes
        // made meanwhile.
        QVERIFY(list.Undo());
        QCOMPARE(list.Entries(), (QStringList{S("edited meanwhile"), S("blue"), S("added meanwhile")}));

        // Nothing read: no snapshot, no signal.
        CKeywordListAppender idle(document, 1);
        QCOMPARE(idle.Finish(), 0);
        // For an index past the end, Add is accepted but Finish hands nothing over and emits
        // nothing.
        CKeywordListAppender outside(document, 7);
        outside.Add(S("x"));
        QCOMPARE(outside.Finish(), 0);
        QCOMPARE(changed.size(), 2);
    }

    void siteAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("prepared");
        QTest::newRow("plain") << S(" www.a.test ") << S("http://www.a.test");
        QTest::newRow("https") << S("https://a.test") << S("https://a.test");
        QTest::newRow("empty") << S("  ") << QString();
    }
    void siteAddress()
    {
        QFETCH(QString, url);
        QFETCH(QString, prepared);
        QCOMPARE(app::PrepareSiteAddress(url), prepared);
    }
};

QTEST_GUILESS_MAIN(ResearchViewsCoreTest)
#include "tst_researchviews.moc"
