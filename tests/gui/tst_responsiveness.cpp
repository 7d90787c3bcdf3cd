/*
 * Measures how long the GUI event loop goes without running while keyword commands work through
 * large inputs, and fails when the longest stall reaches kMaxGapMs. Each test builds a main window
 * through a fixture and fills a keyword list, the keyword database or an import file. It then
 * starts an EventLoopGapProbe just before triggering the command and waits with a QTRY macro until
 * the whole result has arrived. Finally it stops the probe to read the longest gap. The probe
 * brackets both the trigger and the wait, so every step of the work and its hand-over to the view
 * falls inside the measurement.
 */
#include "DialogAnswers.h"
#include "EventLoopGapProbe.h"
#include "FrameFixture.h"
#include "SanitizerSlowdown.h"
#include "core/app/CommandId.h"
#include "core/kwdb/KwDatabase.h"
#include "gui/keywords/KwListTabView.h"
#include "gui/keywords/KwListView.h"
#include "gui/keywords/MisspellGenDlg.h"
#include "gui/kwdb/GoogleKwDbView.h"
#include "gui/kwdb/KwDatabasePane.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Long commands on big inputs leave the window answering: no command, hand-over of its result or
// repaint stops the event loop for longer than kMaxGapMs. The inputs are scaled down to keep the
// suite fast; FERNBROOK_GAP_SCALE=N multiplies them (N=8 is about the sizes users met).
namespace {

// The limit is multiplied by kSanitizerSlowdown, so the allowance grows with whatever factor that
// header gives for the current build; with a factor of 1 it is 200 ms.
constexpr qint64 kMaxGapMs = 200 * kSanitizerSlowdown;

// qEnvironmentVariableIntValue yields 0 when the variable is unset or not a number, so only a
// positive value scales. For example, Scaled(10000) is 10000 by default and 80000 with
// FERNBROOK_GAP_SCALE=8.
int Scaled(int count)
{
    const int scale = qEnvironmentVariableIntValue("FERNBROOK_GAP_SCALE");
    return count * (scale > 0 ? scale : 1);
}

// Main window already switched to the keyword-list view; view points at the first list's view, so
// tests can compare its model's row count with the document list.
struct ListFrame : FrameFixture
{
    ListFrame()
    {
        // The window is sized and shown before the view switch, so the list view has a visible
        // viewport for the later repaint() and grab() calls.
        frame->resize(1000, 700);
        frame->show();
        frame->ShowView(WorkView::KeywordLists);
        view = frame->KeywordLists()->ListView(0);
    }
    // Returns the document's list by reference, so edits through it change what the view shows;
    // index 0 is the list behind view.
    CUndoStringArray& list(int index = 0) { return document.m_keywordLists[size_t(index)]; }
    CKwListView* view = nullptr;
};

} // namespace

class ResponsivenessTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void misspellOfALongList();
    void allDatabaseKeywordsToAList();
    void importOfAHugeLine();
};

void ResponsivenessTest::misspellOfALongList()
{
    ListFrame f;
    QStringList keywords;
    const int count = Scaled(10000);
    keywords.reserve(count);
    for (int i = 0; i < count; ++i)
        keywords.append(QStringLiteral("garden tool %1").arg(i));
    // The list is filled, snapshotted and announced by hand; UpdateCommandStates then runs so the
    // action's enabled state reflects the now non-empty list before it is checked.
    f.list().SetEntries(keywords);
    f.list().SaveSnapshot();
    Q_EMIT f.document.KeywordListChanged(0);
    f.frame->UpdateCommandStates();
    QVERIFY(f.action(kCmdKwMisspell)->isEnabled());

    // The probe starts before the dialog hook and the trigger, so any stall while the dialog opens
    // and the command runs is counted.
    EventLoopGapProbe probe;
    probe.Start();
    AcceptWhenShown<CMisspellGenDlg>();
    f.action(kCmdKwMisspell)->trigger();
    // Millions of entries reach the view in steps: the gap covers all of them.
    QTRY_VERIFY_WITH_TIMEOUT(
        f.view->model()->rowCount() > count && f.view->model()->rowCount() == f.list().GetSize(), 120000);
    const qint64 gap = probe.Stop();
    qInfo("misspell of %d keywords into %lld entries: longest gap %lld ms", count, f.list().GetSize(), gap);
    QCOMPARE(qint64(f.view->model()->rowCount()), f.list().GetSize());
    QVERIFY2(gap < kMaxGapMs, qPrintable(QString::number(gap)));
}

void ResponsivenessTest::allDatabaseKeywordsToAList()
{
    // The plain fixture suffices here because this test works in the keyword database view, not a
    // keyword list.
    FrameFixture f;
    f.frame->resize(1000, 700);
    f.frame->show();
    f.frame->RunCommand(kCmdKeywordDatabase);
    const int count = Scaled(125000);
    // All rows go in one batch; each store is checked, so a failed write stops the test before the
    // count is compared.
    QVERIFY(f.database.BeginBatch());
    for (int i = 0; i < count; ++i)
        QVERIFY(f.database.StoreKeywordRow(QStringLiteral("keyword %1").arg(i), {}));
    QVERIFY(f.database.CommitBatch());
    QCOMPARE(f.database.CountKeywords(), count);
    // The pane is refreshed and the test waits for both the full row count and the end of loading,
    // so this loading work stays outside the probed span.
    f.frame->RunCommand(kCmdDbRefresh);
    QTRY_COMPARE_WITH_TIMEOUT(f.frame->DatabasePane()->View()->RowCount(), count, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!f.frame->DatabasePane()->View()->IsLoading(), 60000);

    // The queued choice 1 answers the list prompt the command shows; that is why list index 1 is
    // checked and exactly one prompt is expected.
    f.ui.listChoices.enqueue(1);
    EventLoopGapProbe probe;
    probe.Start();
    f.action(kCmdDbAllToMyKeywords)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(f.document.m_keywordLists[1].GetSize(), qsizetype(count), 120000);
    const qint64 gap = probe.Stop();
    qInfo("all %d database keywords to a list: longest gap %lld ms", count, gap);
    QCOMPARE(f.ui.listDialogs.size(), 1);
    // The last entry carrying the last number shows that order was kept end to end; with count
    // 125000 it is "keyword 124999".
    QCOMPARE(f.document.m_keywordLists[1].GetAt(count - 1), QStringLiteral("keyword %1").arg(count - 1));
    QVERIFY2(gap < kMaxGapMs, qPrintable(QString::number(gap)));
}

void ResponsivenessTest::importOfAHugeLine()
{
    ListFrame f;
    // Ten million 'a' characters by default, forming one line with no break until the end.
    const int length = Scaled(10'000'000);
    QByteArray bytes(length, 'a');
    // The long line is followed by one ordinary line, so a complete import yields exactly two
    // entries.
    bytes += "\ngarden tools\n";
    const QString path = f.data.write(QStringLiteral("huge.txt"), bytes);
    // The queued path is the file choice the import command receives.
    f.ui.files.enqueue(path);

    EventLoopGapProbe probe;
    probe.Start();
    f.action(kCmdKwImport)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(f.list().GetSize(), qsizetype(2), 120000);
    const qint64 importGap = probe.Stop();
    // The line is kept, and the user warned once.
    QCOMPARE(f.list().GetAt(0).size(), qsizetype(length));
    // The warning text must name the 1000-character threshold; a second message would fail the
    // size check.
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY2(f.ui.messages.first().contains(QStringLiteral("1000 characters")),
             qPrintable(f.ui.messages.first()));

    // Painting the list costs what a short list costs; the row shows the start of its text.
    probe.Start();
    // Three synchronous repaints are timed together and their sum is compared, so each single
    // repaint stays well under the limit.
    for (int i = 0; i < 3; ++i)
        f.view->viewport()->repaint();
    const qint64 paintGap = probe.Stop();
    qInfo("import of a %d character line: longest gap %lld ms, three repaints %lld ms", length, importGap,
          paintGap);
    QVERIFY2(importGap < kMaxGapMs, qPrintable(QString::number(importGap)));
    QVERIFY2(paintGap < kMaxGapMs, qPrintable(QString::number(paintGap)));
    // Column 1 of row 0 is the cell with the long line; only its rectangle of the viewport is
    // grabbed.
    const QRect cell = f.view->visualRect(f.view->model()->index(0, 1));
    const QImage image = f.view->viewport()->grab(cell).toImage();
    int dark = 0;
    // A pixel counts as dark when its HSL lightness is under 128 on Qt's 0–255 scale; more than 20
    // dark pixels are taken as glyphs drawn in the cell.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    }
    QVERIFY2(dark > 20, "the row of the long line is painted empty");
}

QTEST_MAIN(ResponsivenessTest)
#include "tst_responsiveness.moc"
