// The research document tells the views what changed, one signal per kind of data: each case
// changes the data the way a command does and looks at what the view then shows.
#include "DialogAnswers.h"
#include "FrameFixture.h"
#include "RedShoes.h"
#include "core/app/CommandId.h"
#include "core/app/SitePopStores.h"
#include "core/sitepop/SitePopKinds.h"
#include "gui/app/BaseKeywordModel.h"
#include "gui/app/TaskPanel.h"
#include "gui/keywords/KwListTabView.h"
#include "gui/keywords/KwListView.h"
#include "gui/views/KelpieView.h"
#include "gui/views/KwSuggestionView.h"
#include "gui/views/MySitePopView.h"
#include "gui/views/SERankCmpView.h"
#include "gui/views/SERankListCtrl.h"
#include "gui/widgets/MenuListDlg.h"

#include <QListWidget>
#include <QtTest>

namespace {

// Every text the tests compare is built from a UTF-8 literal through this helper.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// The one site the site-pop cases save, add and look up, so it always lands in row 0 of the site
// data and of the view.
const QString kSite = QStringLiteral("http://www.shoes.test");

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    // The filter is installed here, so only paints that come after construction are counted.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets each paint reach the widget as usual; the counter only watches.
        return false;
    }
};

// The keyword column of a keyword list ("#" comes first).
QStringList ShownRows(const QAbstractItemModel* model)
{
    // Rows come in model order; an empty model gives an empty list.
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->index(row, 1).data().toString());
    return rows;
}

} // namespace

class DocumentSignalsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void projectReadShowsListsAndSites();
    void resultsChangedEmptiesComparisonAndSuggestions();
    void keywordListChangedShowsTheCopy();
    void keywordListChangedShowsACopyFromAnotherList();
    void sitesChangedShowsAnAddedSite();
    void siteRowChangedRedrawsTheSite();
};

void DocumentSignalsTest::projectReadShowsListsAndSites()
{
    FrameFixture f;
    {
        // The project is saved by a separate document in an inner scope, so that document is gone
        // before the frame's document opens the project and the rows below can only come from
        // reading the saved project.
        CArchiveReportList reports;
        CKelpieDoc saved(f.profile(), reports, CKelpieDoc::Lifecycle::Manual, f.data.path());
        saved.m_keywordLists[1].SetEntries({S("blue shoes"), S("green shoes")});
        saved.m_sitePopData.FindOrAddSite(kSite);
        QVERIFY(saved.SaveProjectAs(S("Shoes")));
    }
    // The keyword lists are already on screen when the project is read, so the rows checked below
    // reach the view through the document's signal.
    f.frame->ShowView(WorkView::KeywordLists);
    // The scripted Open dialog answers with the project "Shoes" and an empty second field.
    f.ui.projectsToOpen.enqueue({S("Shoes"), QString()});
    f.action(kCmdOpenProject)->trigger();
    QCOMPARE(f.document.GetProjectName(), S("Shoes"));
    QCOMPARE(ShownRows(f.frame->KeywordLists()->ListView(1)->model()),
             (QStringList{S("blue shoes"), S("green shoes")}));
    // The one saved site gives exactly one row.
    QCOMPARE(f.frame->SitePopView()->RowCount(), 1);
}

void DocumentSignalsTest::resultsChangedEmptiesComparisonAndSuggestions()
{
    FrameFixture f;
    redshoes::FillRedShoes(f.document);
    CSERankCmpView* comparison = f.frame->RankComparisonView();
    CKwSuggestionView* suggestions = f.frame->KelpieView()->SuggestionView();
    // These preconditions come from the red shoes data: rows in the first comparison list,
    // suggestions, and one base keyword.
    QVERIFY(comparison->List(0)->RowCount() > 0);
    QVERIFY(suggestions->RowCount() > 0);
    QCOMPARE(f.frame->TaskPanel()->BaseKeywordModel()->rowCount(), 1);

    // The answer is queued before the trigger because the command asks its question while it runs;
    // the next check confirms exactly one question was asked.
    f.ui.answers.enqueue(IFrameUi::Answer::Yes);
    f.action(kCmdDeleteAllBaseKeywords)->trigger();
    QCOMPARE(f.ui.questions.size(), 1);
    QCOMPARE(comparison->List(0)->RowCount(), 0);
    QCOMPARE(suggestions->RowCount(), 0);
    QCOMPARE(f.frame->TaskPanel()->BaseKeywordModel()->rowCount(), 0);
}

void DocumentSignalsTest::keywordListChangedShowsTheCopy()
{
    FrameFixture f;
    redshoes::FillRedShoes(f.document);
    f.frame->ShowView(WorkView::KeywordLists);
    CKwListView* listC = f.frame->KeywordLists()->ListView(2);
    QCOMPARE(listC->model()->rowCount(), 0);

    // Copy All Keywords of the base keyword list, the user choosing list C.
    f.ui.listChoices.enqueue(2);
    f.action(kCmdCopyAllKeywords)->trigger();
    QCOMPARE(ShownRows(listC->model()), QStringList{S("red shoes")});
    // Only list C receives the copy; list A stays empty.
    QCOMPARE(f.frame->KeywordLists()->ListView(0)->model()->rowCount(), 0);
}

void DocumentSignalsTest::keywordListChangedShowsACopyFromAnotherList()
{
    FrameFixture f;
    f.frame->ShowView(WorkView::KeywordLists);
    CKwListView* listA = f.frame->KeywordLists()->ListView(0);
    CKwListView* listE = f.frame->KeywordLists()->ListView(4);
    f.document.m_keywordLists[0].SetEntries({S("one"), S("two")});
    // The entries are set directly rather than through a command, so the test emits the signal
    // itself and then checks that list A's view shows both rows.
    Q_EMIT f.document.KeywordListChanged(0);
    QCOMPARE(listA->model()->rowCount(), 2);

    // List A's "copy all to another list", the user choosing list E in the list dialog.
    WhenShown<CMenuListDlg>([](CMenuListDlg* dialog) {
        // Row 4 of the dialog's list is list E, the fifth list.
        dialog->List()->setCurrentRow(4);
        dialog->accept();
    });
    // The export is taken from the current list view, which is checked here to be list A.
    QCOMPARE(f.frame->KeywordLists()->CurrentListView(), listA);
    f.action(kCmdKwExportAllToList)->trigger();
    QCOMPARE(ShownRows(listE->model()), (QStringList{S("one"), S("two")}));
}

void DocumentSignalsTest::sitesChangedShowsAnAddedSite()
{
    FrameFixture f;
    f.frame->ShowTaskEntry(S("Site/Link Pop"));
    QCOMPARE(f.frame->SitePopView()->RowCount(), 0);
    // As the site box's Add does: the site's row, then its look-ups.
    QVERIFY(f.sitePop.RequestSitePopLookups(kSite) > 0);
    QCOMPARE(f.frame->SitePopView()->RowCount(), 1);
    CMySitePopView* view = f.frame->SitePopView();
    QVERIFY(view->CellDisplayText(0, view->FindColumn(S("URL"))).contains(S("shoes.test")));
}

void DocumentSignalsTest::siteRowChangedRedrawsTheSite()
{
    FrameFixture f;
    // Paint events only arrive once the frame is shown and exposed.
    f.frame->show();
    f.frame->ShowTaskEntry(S("Site/Link Pop"));
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    f.sitePop.RequestSitePopLookups(kSite);
    CMySitePopView* view = f.frame->SitePopView();
    const int row = f.document.m_sitePopData.FindRow(S("URL"), kSite);
    // The only site added so far is in row 0.
    QCOMPARE(row, 0);
    // Paints still pending from adding the row are handled before the counter exists, so any paint
    // counted afterwards follows the stored answer.
    QCoreApplication::processEvents();
    PaintCounter counter(view->viewport());

    // Google answers the link query with "too many requests": the row says so at once.
    LookupResult answer;
    answer.term = kSite;
    answer.type = S("googlink");
    answer.text = S("Error: 429");
    // StoreSitePopAnswer needs the kind that matches the answer's type, so the lookup must succeed
    // first.
    const SitePopKind* kind = sitepop::FindSitePopKindOfType(answer.type);
    QVERIFY(kind);
    QVERIFY(app::StoreSitePopAnswer(f.document, *kind, kSite, answer));
    // The cell reads "blocked" right after the store, with no waiting, while the repaint checked
    // next comes later through the event loop.
    QCOMPARE(view->CellDisplayText(row, view->FindColumn(S("Google Links"))), S("blocked"));
    // QTRY_VERIFY processes events while it polls, which lets the viewport's repaint happen and be
    // counted.
    QTRY_VERIFY(counter.paints > 0);
}

QTEST_MAIN(DocumentSignalsTest)
#include "tst_documentsignals.moc"
