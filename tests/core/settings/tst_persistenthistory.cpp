/*
 * Checks the persistent history list kept in a profile section. It covers how the list bounds its
 * size, moves a repeated entry to the top, trims text, saves the edit text under "Selection" and
 * clears itself on "<CLEAR>". Each test binds a history to a section with SetSection before using
 * it, and Fill adds numbered entries so the newest sits first. A second history object on the same
 * profile shows what SaveHistory wrote.
 */
#include "TempProfile.h"
#include "core/settings/PersistentHistory.h"

#include <QtTest>

class PersistentHistoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void boundSettlesAtBoundPlusOne();
    void existingTextMovesToTop();
    void clearKeepsSelection();
    void emptyEditTextOnClose();
    void loadSkipsBlankEntries();
};

namespace {
void Fill(CPersistentHistory& history, int n)
{
    for (int i = 0; i < n; ++i)
        history.AddToHistory(QStringLiteral("entry %1").arg(i));
}
} // namespace

void PersistentHistoryTest::boundSettlesAtBoundPlusOne()
{
    TempProfile temp;
    CPersistentHistory history(temp.profile());
    history.SetSection(QStringLiteral("Project Names"), 20, true);
    // With bound 20 the list holds 21 entries. The next add drops the oldest, "entry 0", so the
    // size stays 21 and "entry 1" becomes last.
    Fill(history, 21);
    QCOMPARE(history.Entries().size(), 21);
    // The surrounding spaces are trimmed before the text is stored, and the call reports true.
    QVERIFY(history.AddToHistory(QStringLiteral("  new  ")));
    QCOMPARE(history.Entries().size(), 21);
    QCOMPARE(history.Entries().first(), QStringLiteral("new"));
    QCOMPARE(history.Entries().last(), QStringLiteral("entry 1"));
}

void PersistentHistoryTest::existingTextMovesToTop()
{
    TempProfile temp;
    CPersistentHistory history(temp.profile());
    history.SetSection(QStringLiteral("Find"), 20, false);
    Fill(history, 21);
    // Matching ignores case: "ENTRY 3" replaces "entry 3" and keeps the new spelling, so no entry
    // is added and the size stays 21.
    QVERIFY(history.AddToHistory(QStringLiteral("ENTRY 3")));
    QCOMPARE(history.Entries().size(), 21);
    QCOMPARE(history.Entries().first(), QStringLiteral("ENTRY 3"));
    QVERIFY(!history.Entries().contains(QStringLiteral("entry 3")));
    // Empty text is refused, and AddToHistory reports false.
    QVERIFY(!history.AddToHistory(QString()));
}

void PersistentHistoryTest::clearKeepsSelection()
{
    TempProfile temp;
    {
        CPersistentHistory history(temp.profile());
        history.SetSection(QStringLiteral("Find"), 100, false);
        Fill(history, 3);
        history.SetEditText(QStringLiteral("kept"));
        // The first history goes out of scope after saving, so the second must get everything from
        // the profile.
        history.SaveHistory();
    }
    CPersistentHistory history(temp.profile());
    history.SetSection(QStringLiteral("Find"), 100, false);
    // The reload gives four entries: the three that were added plus the saved edit text.
    QCOMPARE(history.Entries().size(), 4);
    QCOMPARE(history.EditText(), QStringLiteral("kept"));
    // "<CLEAR>" returns false and empties the list. It writes Count 0 and removes the numbered
    // keys, but it leaves Selection as it was.
    QVERIFY(!history.CommitText(QStringLiteral("<CLEAR>")));
    QVERIFY(history.Entries().isEmpty());
    QCOMPARE(temp.profile().GetProfileInt(QStringLiteral("Find"), QStringLiteral("Count"), -1), 0);
    QVERIFY(!temp.profile().HasValue(QStringLiteral("Find"), QStringLiteral("1")));
    QCOMPARE(temp.profile().GetProfileString(QStringLiteral("Find"), QStringLiteral("Selection")),
             QStringLiteral("kept"));
}

void PersistentHistoryTest::emptyEditTextOnClose()
{
    TempProfile temp;
    CPersistentHistory history(temp.profile());
    history.SetSection(QStringLiteral("Cleanup Char"), 100, false);
    Fill(history, 2);
    // An empty edit text still writes a Selection key holding an empty string. The default "x"
    // below shows the key exists.
    history.SetEditText(QString());
    history.SaveHistory();
    QVERIFY(temp.profile().HasValue(QStringLiteral("Cleanup Char"), QStringLiteral("Selection")));
    QCOMPARE(temp.profile().GetProfileString(QStringLiteral("Cleanup Char"), QStringLiteral("Selection"),
                                             QStringLiteral("x")),
             QString());
    // Count stays 2 because the empty edit text is not added as an entry.
    QCOMPARE(temp.profile().GetProfileInt(QStringLiteral("Cleanup Char"), QStringLiteral("Count"), 0), 2);
}

void PersistentHistoryTest::loadSkipsBlankEntries()
{
    TempProfile temp;
    CProfile& p = temp.profile();
    const QString s = QStringLiteral("Base Keyword List");
    // Count says 4, but key 2 is blank and key 3 is missing. Loading trims " shoes ", skips both
    // gaps and keeps the order.
    p.WriteProfileInt(s, QStringLiteral("Count"), 4);
    p.WriteProfileString(s, QStringLiteral("1"), QStringLiteral(" shoes "));
    p.WriteProfileString(s, QStringLiteral("2"), QStringLiteral("   "));
    p.WriteProfileString(s, QStringLiteral("4"), QStringLiteral("boots"));
    CPersistentHistory history(p);
    history.SetSection(s, 100, true);
    QCOMPARE(history.Entries(), (QStringList{QStringLiteral("shoes"), QStringLiteral("boots")}));
}

QTEST_GUILESS_MAIN(PersistentHistoryTest)
#include "tst_persistenthistory.moc"
