/*
 * Exercises the column-setup dialog logic and the print layout of lists. CColumnSetup takes the
 * current column spec and the available one and builds lines, each with a name, a tick and an
 * enabled flag. It keeps one selected line whose width text and frozen flag are edited; those
 * edits are committed when another line is selected or when Finish builds the spec.
 * lists::SetupWidthOf reads a width and a frozen mark from one token. lists::ComputePrintLayout
 * turns page and screen metrics into scales, rows per page, a page count and margins.
 */
#include "core/lists/ColumnSetup.h"
#include "core/lists/PrintLayout.h"

#include <QtTest>

Q_DECLARE_METATYPE(PrintMetrics)

namespace {

// Texts of plain ASCII literals.
QStringList Strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// The columns of a site list, used as both the current and the available spec in untickRemoves.
const QString kSiteSpec =
    QStringLiteral("#:w70f,URL:w285,PR:w50,Google Links:w100,Alexa Rank:w80,Alexa Links:w100f");

// Encodes each line as its name, plus + when ticked and ! when not enabled, so one compare checks
// both order and state.
QStringList Names(const CColumnSetup& setup)
{
    QStringList names;
    for (const ColumnSetupLine& line : setup.Lines())
        names << line.name + (line.ticked ? QStringLiteral("+") : QString()) +
                     (line.enabled ? QString() : QStringLiteral("!"));
    return names;
}

// Returns -1 when no line has that name.
int LineOf(const CColumnSetup& setup, const QString& name)
{
    for (int i = 0; i < setup.Lines().size(); ++i) {
        if (setup.Lines()[i].name == name)
            return i;
    }
    return -1;
}

} // namespace

class ColumnSetupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void setupWidth_data();
    void setupWidth();
    void opening();
    void untickRemoves();
    void tickInsertsAfterTickedAbove();
    void widthsAndFreeze();
    void moves();
    void bareNameGivesZero();
    void emptyCurrent();
    void printLayout_data();
    void printLayout();
};

void ColumnSetupTest::setupWidth_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("forDisplay");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("frozen");
    QTest::newRow("plain") << "URL:w285" << true << 285 << false;
    QTest::newRow("frozen") << "#:w70f" << true << 70 << true;
    // For display, a width of 0 or 20000 is shown as 50; with forDisplay false, the stored 0 is
    // returned as is.
    QTest::newRow("zero shows 50") << "A:w0" << true << 50 << false;
    QTest::newRow("20000 shows 50") << "A:w20000" << true << 50 << false;
    QTest::newRow("zero kept when not shown") << "A:w0" << false << 0 << false;
    QTest::newRow("bare name") << "Keyword" << true << 0 << false;
    QTest::newRow("colon without w") << "A:x" << true << 0 << false;
    // The w mark is found anywhere after the colon, not only directly after it.
    QTest::newRow("w anywhere after the colon") << "A:xw40" << true << 40 << false;
}

void ColumnSetupTest::setupWidth()
{
    QFETCH(QString, token);
    QFETCH(bool, forDisplay);
    bool frozen = false;
    QTEST(lists::SetupWidthOf(token, &frozen, forDisplay), "width");
    QTEST(frozen, "frozen");
}

void ColumnSetupTest::opening()
{
    CColumnSetup setup(QStringLiteral("URL:w300,Old:w40,#:w70f"), kSiteSpec);
    // Current columns come first, in their own order and ticked. Old is not offered by the
    // available spec, so it is disabled. The remaining available columns follow, unticked, in
    // available order.
    QCOMPARE(Names(setup),
             (Strings({"URL+", "Old+!", "#+", "PR", "Google Links", "Alexa Rank", "Alexa Links"})));
    QCOMPARE(setup.Selected(), 0);
    QCOMPARE(setup.WidthText(), QStringLiteral("300"));
    QVERIFY(!setup.Frozen());
    QVERIFY(!setup.SetTicked(1, false)); // a column the list does not offer keeps its tick
    setup.Select(2);
    QCOMPARE(setup.WidthText(), QStringLiteral("70"));
    QVERIFY(setup.Frozen());
    setup.Select(3); // unticked and not shown: nothing to show
    QCOMPARE(setup.WidthText(), QString());
    // Finish keeps the disabled Old column, and every width stays as given.
    QCOMPARE(setup.Finish(), QStringLiteral("URL:w300,Old:w40,#:w70f"));
}

void ColumnSetupTest::untickRemoves()
{
    CColumnSetup setup(kSiteSpec, kSiteSpec);
    const int url = LineOf(setup, QStringLiteral("URL"));
    setup.Select(url);
    QVERIFY(setup.SetTicked(url, false));
    QCOMPARE(setup.Finish(),
             QStringLiteral("#:w70f,PR:w50,Google Links:w100,Alexa Rank:w80,Alexa Links:w100f"));
}

void ColumnSetupTest::tickInsertsAfterTickedAbove()
{
    const QString available = QStringLiteral("#:w30f,Host Name:w250,URL:w250,Title:w250,Snippet:w250");
    CColumnSetup setup(QStringLiteral("#:w30f,Host Name:w250,Snippet:w120"), available);
    QCOMPARE(Names(setup), (Strings({"#+", "Host Name+", "Snippet+", "URL", "Title"})));
    // Move "Title" above "Snippet", then tick it: it goes after the two ticked lines above it.
    setup.Select(4);
    QVERIFY(setup.MoveUp());
    QVERIFY(setup.MoveUp());
    QCOMPARE(Names(setup), (Strings({"#+", "Host Name+", "Title", "Snippet+", "URL"})));
    QVERIFY(setup.SetTicked(2, true));
    setup.Select(3); // leaving the line brings it in step, with its available width
    QCOMPARE(setup.Result(), QStringLiteral("#:w30f,Host Name:w250,Title:w250,Snippet:w120"));
    // WidthText now reads the newly selected Snippet line, whose width of 120 comes from the
    // current spec.
    QCOMPARE(setup.WidthText(), QStringLiteral("120"));
}

void ColumnSetupTest::widthsAndFreeze()
{
    CColumnSetup setup(QStringLiteral("Rank:w80f,Keyword:w250"), QStringLiteral("Rank:w80f,Keyword:w250"));
    setup.Select(1);
    setup.SetWidthText(QStringLiteral("300"));
    setup.SetFrozen(true);
    setup.Select(0);
    QCOMPARE(setup.Result(), QStringLiteral("Rank:w80f,Keyword:w300f"));
    setup.SetWidthText(QStringLiteral("abc")); // not a number: 0
    setup.SetFrozen(false);
    // Finish commits the pending edits of the selected Rank line without another Select.
    QCOMPARE(setup.Finish(), QStringLiteral("Rank:w0,Keyword:w300f"));
    setup.Select(0);
    QCOMPARE(setup.WidthText(), QStringLiteral("50")); // 0 is shown as 50
}

void ColumnSetupTest::moves()
{
    CColumnSetup setup(QStringLiteral("A:w10,B:w20,C:w30"), QStringLiteral("A:w10,B:w20,C:w30"));
    QVERIFY(!setup.MoveUp()); // the first line cannot go up
    setup.Select(2);
    QVERIFY(!setup.MoveDown()); // nor the last one down
    QVERIFY(setup.MoveUp());
    // The selection follows the moved line.
    QCOMPARE(setup.Selected(), 1);
    QCOMPARE(Names(setup), (Strings({"A+", "C+", "B+"})));
    QCOMPARE(setup.Finish(), QStringLiteral("A:w10,C:w30,B:w20"));
}

void ColumnSetupTest::bareNameGivesZero()
{
    CColumnSetup setup(QStringLiteral("Rank:w80f,Keyword"), QStringLiteral("Rank:w80f,Keyword:w250"));
    setup.Select(1);
    // A bare name in the current spec gives width 0 rather than the available 250, and Finish
    // writes it as w0.
    QCOMPARE(setup.WidthText(), QStringLiteral("0"));
    QCOMPARE(setup.Finish(), QStringLiteral("Rank:w80f,Keyword:w0"));
}

void ColumnSetupTest::emptyCurrent()
{
    CColumnSetup setup(QString(), QStringLiteral("A:w10,B:w20"));
    QCOMPARE(Names(setup), (Strings({"A", "B"})));
    // With nothing ticked, the result is empty.
    QCOMPARE(setup.Finish(), QString());
    CColumnSetup nothing{QString(), QString()};
    // With no lines, nothing is selected and moves return false.
    QCOMPARE(nothing.Selected(), -1);
    QVERIFY(!nothing.MoveDown());
    QCOMPARE(nothing.Finish(), QString());
}

void ColumnSetupTest::printLayout_data()
{
    QTest::addColumn<PrintMetrics>("metrics");
    QTest::addColumn<int>("hScale");
    QTest::addColumn<int>("vScale");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("right");
    // A 600 dpi page of 4960 x 7015 pixels, a 96 dpi screen row of 600 pixels, 20 high, a = 7.
    // 100 rows fill two pages exactly: no empty third page.
    QTest::newRow("A4 at 600 dpi") << PrintMetrics{4960, 7015, 600, 96, 600, 20, 7, 100} << 7 << 6 << 50 << 2
                                   << 4960 / 7 - 28;
    // In every row, the expected right margin is the page width over hScale less four average
    // character widths: 4960 / 7 - 28 = 680, 300 / 1 - 28 = 272, 300 / 2 - 28 = 122. Here 101 rows
    // at 50 per page need a third page for the last row.
    QTest::newRow("one row past whole pages")
        << PrintMetrics{4960, 7015, 600, 96, 600, 20, 7, 101} << 7 << 6 << 50 << 3 << 680;
    QTest::newRow("one row") << PrintMetrics{4960, 7015, 600, 96, 600, 20, 7, 1} << 7 << 6 << 50 << 1 << 680;
    QTest::newRow("printer narrower than the row")
        << PrintMetrics{300, 400, 72, 96, 600, 20, 7, 10} << 1 << 1 << 12 << 1 << 272;
    // A page only 100 high holds one row, so three rows take three pages.
    QTest::newRow("tiny page") << PrintMetrics{300, 100, 96, 96, 100, 20, 7, 3} << 2 << 1 << 1 << 3 << 122;
}

void ColumnSetupTest::printLayout()
{
    QFETCH(PrintMetrics, metrics);
    const PrintLayout layout = lists::ComputePrintLayout(metrics);
    QTEST(layout.horizontalScale, "hScale");
    QTEST(layout.verticalScale, "vScale");
    QTEST(layout.rowsPerPage, "rowsPerPage");
    QTEST(layout.pageCount, "pages");
    QTEST(layout.right, "right");
    // In each row, the left margin is twice the average character width.
    QCOMPARE(layout.left, 2 * metrics.averageCharWidth);
}

QTEST_GUILESS_MAIN(ColumnSetupTest)
#include "tst_columnsetup.moc"
