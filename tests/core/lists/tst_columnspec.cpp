/*
 * Checks how column specs are parsed and rebuilt, how CListPresentation applies them to a list
 * view or a list control, and how list colours are read and written. A spec is a separated list of
 * tokens of the form name[:w<width>[f]]. ParseColumnToken, SplitColumnList and BuildColumnSpec
 * convert between that text and ColumnToken values. CListPresentation filters the parsed columns
 * by list kind, derives frozen columns and auto-fit from them, holds the profile and colour
 * sections, and tracks the sort column and direction. TempProfile gives each test its own profile
 * store, which reopen() reads back.
 */
#include "TempProfile.h"
#include "core/lists/ColumnSpec.h"
#include "core/lists/ListColors.h"
#include "core/lists/ListPresentation.h"

#include <QtTest>

namespace {

// Texts of plain ASCII literals.
QStringList Strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

} // namespace

class ColumnSpecTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parseToken_data();
    void parseToken();
    void split_data();
    void split();
    void buildRoundTrip();
    void namesOf_data();
    void namesOf();
    void applyRules_data();
    void applyRules();
    void readAndSave();
    void sortDirections();
    void autoFit_data();
    void autoFit();
    void colorsDefaultsAndStore();
};

void ColumnSpecTest::parseToken_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("frozen");
    // A token without a :w mark gets a width of 100.
    QTest::newRow("bare name") << "URL"
                               << "URL" << 100 << false;
    QTest::newRow("width") << "URL:w285"
                           << "URL" << 285 << false;
    QTest::newRow("frozen") << "#:w70f"
                            << "#" << 70 << true;
    // After :w, the width is read as a leading integer: no digits give 0, and the digits stop at
    // the first other character.
    QTest::newRow(":w with nothing") << "PR:w"
                                     << "PR" << 0 << false;
    QTest::newRow(":w letters only") << "PR:wide"
                                     << "PR" << 0 << false;
    QTest::newRow(":wf") << "Rank:wf"
                         << "Rank" << 0 << true;
    QTest::newRow("digits then letters") << "Title:w120px"
                                         << "Title" << 120 << false;
    // Any lower-case f after the width digits freezes the column, even after other letters.
    QTest::newRow("f after other letters") << "Title:w12xf"
                                           << "Title" << 12 << true;
    QTest::newRow("upper-case F does not freeze") << "Title:w80F"
                                                  << "Title" << 80 << false;
    // Blanks and a sign before the digits are accepted.
    QTest::newRow("blanks and sign") << "Site:w  -5"
                                     << "Site" << -5 << false;
    // The name ends at the first :w, so a colon not followed by w stays in the name, and a second
    // :w becomes part of the width text.
    QTest::newRow("name holds a colon") << "Time:x:w40"
                                        << "Time:x" << 40 << false;
    QTest::newRow("second :w stays in the width") << "A:w10:w20"
                                                  << "A" << 10 << false;
    // The mark is case-sensitive: :W leaves the whole token as the name, with the bare-name width.
    QTest::newRow(":W is no mark") << "A:W10"
                                   << "A:W10" << 100 << false;
}

void ColumnSpecTest::parseToken()
{
    QFETCH(QString, token);
    const ColumnToken column = lists::ParseColumnToken(token);
    QTEST(column.name, "name");
    QTEST(column.width, "width");
    QTEST(column.frozen, "frozen");
}

void ColumnSpecTest::split_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("commas") << "#:w70f,URL:w285" << Strings({"#:w70f", "URL:w285"});
    // Commas, semicolons, tabs, CR and LF all separate tokens, and empty tokens between runs of
    // them are dropped.
    QTest::newRow("every separator") << "A;B\tC\r\nD" << Strings({"A", "B", "C", "D"});
    QTest::newRow("runs, leading and trailing") << ",,A,;\t,B,," << Strings({"A", "B"});
    // Blanks are not trimmed.
    QTest::newRow("blanks belong to names") << " A , B" << Strings({" A ", " B"});
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("separators only") << ";,\r\n" << QStringList{};
}

void ColumnSpecTest::split()
{
    QFETCH(QString, spec);
    QTEST(lists::SplitColumnList(spec), "tokens");
}

void ColumnSpecTest::buildRoundTrip()
{
    const QString spec =
        QStringLiteral("#:w70f,URL:w285,PR:w50,Google Links:w100,Alexa Rank:w80,Alexa Links:w100f");
    const QList<ColumnToken> columns = lists::ParseColumnSpec(spec);
    QCOMPARE(columns.size(), 6);
    // With widths, BuildColumnSpec reproduces the parsed spec exactly; without them, only the
    // names remain.
    QCOMPARE(lists::BuildColumnSpec(columns, true), spec);
    QCOMPARE(lists::BuildColumnSpec(columns, false),
             QStringLiteral("#,URL,PR,Google Links,Alexa Rank,Alexa Links"));
    // A hidden column is written as its bare name and comes back at 100, not frozen.
    QList<ColumnToken> hidden{{QStringLiteral("Rank"), 0, true}, {QStringLiteral("Keyword"), 250, false}};
    const QString written = lists::BuildColumnSpec(hidden, true);
    // Width 0 is written as the bare name, and the frozen mark is lost.
    QCOMPARE(written, QStringLiteral("Rank,Keyword:w250"));
    QCOMPARE(lists::ParseColumnSpec(written).first(), (ColumnToken{QStringLiteral("Rank"), 100, false}));
    // An empty column list builds an empty spec.
    QCOMPARE(lists::BuildColumnSpec({}, true), QString());
}

void ColumnSpecTest::namesOf_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QString>("names");
    QTest::newRow("widths dropped") << "#:w30f,Host Name:w250"
                                    << "#,Host Name";
    // Unlike ParseColumnToken, which cuts at :w, these names are cut at the first colon of any
    // kind.
    QTest::newRow("cut at first colon") << "Time:x:w40,B"
                                        << "Time,B";
    QTest::newRow("trailing commas") << "A:w1,B,,"
                                     << "A,B";
    QTest::newRow("empty") << ""
                           << "";
}

void ColumnSpecTest::namesOf()
{
    QFETCH(QString, spec);
    QTEST(lists::ColumnNamesOf(spec), "names");
}

void ColumnSpecTest::applyRules_data()
{
    QTest::addColumn<bool>("control");
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("frozen");
    QTest::addColumn<bool>("autoFitBefore");
    QTest::addColumn<bool>("autoFit");
    // In these view rows, auto-fit ends up on only when exactly one column is not frozen, whatever
    // it was set to before.
    QTest::newRow("view, one loose column")
        << false << "#:w70f,URL:w285" << Strings({"#", "URL"}) << QList<int>{0} << false << true;
    QTest::newRow("view, four bare names")
        << false << "A;B\tC\r\nD" << Strings({"A", "B", "C", "D"}) << QList<int>{} << true << false;
    // View lists drop Altavista Links in any case, so Rank moves from index 2 to 1 and its frozen
    // mark moves with it.
    QTest::newRow("view skips Altavista Links, marks shift")
        << false << "Site:w80,altavista links:w50,Rank:w40f" << Strings({"Site", "Rank"}) << QList<int>{1}
        << false << true;
    QTest::newRow("view, all frozen")
        << false << "A:w1f,B:w2f" << Strings({"A", "B"}) << QList<int>{0, 1} << true << false;
    // Control lists keep every column. In these rows, auto-fit is switched on when exactly one
    // column is not frozen, and is otherwise left as set.
    QTest::newRow("control keeps Altavista Links")
        << true << "Site,Altavista Links" << Strings({"Site", "Altavista Links"}) << QList<int>{} << false
        << false;
    QTest::newRow("control, two with first frozen")
        << true << "#:w30f,Host Name:w250" << Strings({"#", "Host Name"}) << QList<int>{0} << false << true;
    QTest::newRow("control, one column")
        << true << "Keyword" << Strings({"Keyword"}) << QList<int>{} << false << true;
    QTest::newRow("control leaves auto-fit on otherwise")
        << true << "A,B,C" << Strings({"A", "B", "C"}) << QList<int>{} << true << true;
    QTest::newRow("control leaves auto-fit off otherwise")
        << true << "A:w5f,B,C" << Strings({"A", "B", "C"}) << QList<int>{0} << false << false;
}

void ColumnSpecTest::applyRules()
{
    QFETCH(bool, control);
    QFETCH(QString, spec);
    QFETCH(QList<int>, frozen);
    QFETCH(bool, autoFitBefore);
    CListPresentation presentation(control ? ListKind::Control : ListKind::View);
    presentation.SetAutoFit(autoFitBefore);
    const QList<ColumnToken> columns = presentation.ColumnsOf(spec);
    QStringList names;
    for (const ColumnToken& column : columns)
        names << column.name;
    QTEST(names, "names");
    presentation.ApplyColumns(columns);
    // FrozenColumns is a set, so its values are sorted before the compare.
    QList<int> marks = presentation.FrozenColumns().values();
    std::sort(marks.begin(), marks.end());
    QCOMPARE(marks, frozen);
    QTEST(presentation.AutoFit(), "autoFit");
}

void ColumnSpecTest::readAndSave()
{
    TempProfile temp;
    CListPresentation view(ListKind::View);
    QCOMPARE(view.ProfileSection(), QStringLiteral("List View"));
    QCOMPARE(view.ColorSection(), QStringLiteral("List View"));
    // With nothing stored and no default, there is nothing to apply.
    QVERIFY(view.SpecToApply(temp.profile()).isEmpty());
    view.SetProfileSection(QStringLiteral("Keyword Suggestion View"));
    view.SetColorSection(QStringLiteral("Shared Colors"));
    // Section names compare without case, so this call keeps the separate colour section. A
    // different name, as with Other below, resets the colour section to the profile section.
    view.SetProfileSection(QStringLiteral("keyword suggestion view")); // same name: nothing changes
    QCOMPARE(view.ColorSection(), QStringLiteral("Shared Colors"));
    view.SetDefaultColumnSpec(QStringLiteral("Rank:w80f,Keyword:w250"));
    QCOMPARE(view.ReadColumnSpec(temp.profile()), QStringLiteral("Rank:w80f,Keyword:w250"));
    // When nothing is stored, a fallback passed to ReadColumnSpec wins over the default spec.
    QCOMPARE(view.ReadColumnSpec(temp.profile(), QStringLiteral("A")), QStringLiteral("A"));
    QCOMPARE(view.SpecToApply(temp.profile()), QStringLiteral("Rank:w80f,Keyword:w250"));
    view.SaveColumnSpec(temp.profile(), QStringLiteral("Keyword:w300"));
    // The spec is stored under the Columns key of the profile section.
    QCOMPARE(
        temp.reopen().GetProfileString(QStringLiteral("Keyword Suggestion View"), QStringLiteral("Columns")),
        QStringLiteral("Keyword:w300"));
    // A stored spec now wins over the default.
    QCOMPARE(view.SpecToApply(temp.profile()), QStringLiteral("Keyword:w300"));
    view.SetProfileSection(QStringLiteral("Other"));
    QCOMPARE(view.ColorSection(), QStringLiteral("Other"));

    CListPresentation control(ListKind::Control);
    QCOMPARE(control.ProfileSection(), QStringLiteral("List Ctrls"));
    control.SetProfileSection(QString());
    control.SaveColumnSpec(temp.profile(), QStringLiteral("X")); // no section: nothing written
    // The save leaves no section with an empty name.
    QVERIFY(!temp.profile().Sections().contains(QString()));
    QVERIFY(control.SpecToApply(temp.profile()).isEmpty());
}

void ColumnSpecTest::sortDirections()
{
    CListPresentation view(ListKind::View);
    QCOMPARE(view.SortColumn(), -1);
    QVERIFY(view.DirectionForClick(2)); // a new column sorts ascending
    view.SetSort(2, true);
    QVERIFY(!view.DirectionForClick(2));
    view.SetSort(2, false);
    QVERIFY(view.DirectionForClick(2)); // twice returns to the first direction
    // Column 0 is new to the view, so it sorts ascending again.
    QVERIFY(view.DirectionForClick(0));

    CListPresentation control(ListKind::Control);
    QCOMPARE(control.SortColumn(), 1);
    QVERIFY(control.DirectionForClick(0));
    QVERIFY(!control.DirectionForClick(1)); // column 1 counts as sorted ascending from the start
    control.SetSort(1, false);
    QVERIFY(!control.DirectionForClick(0)); // another column keeps the last direction
    // Control lists report a minimum column width of 50, views 0.
    QCOMPARE(control.MinimumColumnWidth(), 50);
    QCOMPARE(view.MinimumColumnWidth(), 0);
}

void ColumnSpecTest::autoFit_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("frozen");
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<QList<int>>("fitted");
    QTest::newRow("share after frozen")
        << QList<int>{70, 285} << QList<int>{0} << 500 << 0 << QList<int>{70, 430};
    // 430 less 30 leaves 400, split equally into 200 each.
    QTest::newRow("equal shares") << QList<int>{30, 10, 10} << QList<int>{0} << 430 << 0
                                  << QList<int>{30, 200, 200};
    // 80 less 30 leaves a share of 50, no more than the minimum of 50, so the widths stay.
    QTest::newRow("share at the minimum changes nothing")
        << QList<int>{30, 100} << QList<int>{0} << 80 << 50 << QList<int>{30, 100};
    // With every column frozen, nothing is resized.
    QTest::newRow("all frozen") << QList<int>{30, 40} << QList<int>{0, 1} << 900 << 0 << QList<int>{30, 40};
}

void ColumnSpecTest::autoFit()
{
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, frozen);
    QFETCH(int, available);
    QFETCH(int, minimum);
    const QSet<int> frozenSet(frozen.begin(), frozen.end());
    QTEST(lists::AutoFitWidths(widths, frozenSet, available, minimum), "fitted");
}

void ColumnSpecTest::colorsDefaultsAndStore()
{
    TempProfile temp;
    const ListColors colors = lists::ReadListColors(temp.profile(), QStringLiteral("Site Pop View"));
    // Defaults apply when the section holds nothing. RedOf giving 235 and BlueOf giving 255 show
    // that red sits in the lowest byte of the value.
    QCOMPARE(colors[RowColors::Odd].back, 0xFFEBEBu);
    QCOMPARE(lists::RedOf(colors[RowColors::Odd].back), 235);
    QCOMPARE(lists::BlueOf(colors[RowColors::Odd].back), 255);
    QCOMPARE(colors[RowColors::Even].back, 0xFFFFFFu);
    QCOMPARE(colors[RowColors::Special].back, 0xEBEBFFu);
    QCOMPARE(colors[RowColors::Odd].text, 0u);
    // Row 0 takes the odd colours and row 1 the even ones.
    QCOMPARE(lists::RowColorsOf(0), RowColors::Odd);
    QCOMPARE(lists::RowColorsOf(1), RowColors::Even);
    ListColors changed = colors;
    changed[RowColors::Even].back = lists::RgbToColorValue(1, 2, 3);
    lists::WriteListColors(temp.profile(), QStringLiteral("Site Pop View"), changed);
    // RgbToColorValue(1, 2, 3) is stored as the integer 0x030201, with red in the lowest byte.
    QCOMPARE(temp.reopen().GetProfileInt(QStringLiteral("Site Pop View"), QStringLiteral("Row Back Even"), 0),
             0x030201);
    // Reading back gives the same colours that were written.
    QCOMPARE(lists::ReadListColors(temp.profile(), QStringLiteral("Site Pop View")), changed);
}

QTEST_GUILESS_MAIN(ColumnSpecTest)
#include "tst_columnspec.moc"
