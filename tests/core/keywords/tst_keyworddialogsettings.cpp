/*
 * Checks the keyword dialog settings classes against a throwaway profile from TempProfile. Each
 * test writes or leaves profile keys, builds a settings object over that profile, reads its choice
 * lists or values, then calls Accept and reads the keys back, sometimes through a reopened
 * profile. Position, number and comparison choices are tested both free and fixed by a preset,
 * which disables the choice. The character removal presets, the single row entry commit rule and
 * the default list names are checked without any dialog.
 */
#include "TempProfile.h"
#include "core/keywords/KeywordDialogSettings.h"

#include <QTest>

class TestKeywordDialogSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row stores a word position, sets a preset and expects the number of choices, the
    // selected index and whether the choice can be changed. A preset of -1 leaves the stored 3
    // selected among five choices, and a preset of 1 fixes the choice at 1 whatever is stored. The
    // presets -4, -2 and -3 offer two choices: -4 keeps a stored 1 but falls back to 0 for a
    // stored 3 that lies past the two, while -2 and -3 fix 0 and 1 and disable the list.
    void positionPresets_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("free") << 3 << -1 << 5 << 3 << true;
        QTest::newRow("fixed end") << 3 << 1 << 5 << 1 << false;
        QTest::newRow("start or end, stored beyond") << 3 << -4 << 2 << 0 << true;
        QTest::newRow("start or end, stored end") << 1 << -4 << 2 << 1 << true;
        QTest::newRow("start fixed") << 1 << -2 << 2 << 0 << false;
        QTest::newRow("end fixed") << 0 << -3 << 2 << 1 << false;
    }
    void positionPresets()
    {
        QFETCH(int, stored);
        QFETCH(int, preset);
        QFETCH(int, items);
        QFETCH(int, selected);
        QFETCH(bool, enabled);
        TempProfile temp;
        temp.profile().Write(ProfileKeys::KwWordPosition, stored);
        CMultiRowEntrySettings settings(temp.profile());
        // The preset is set after construction, and PositionChoices still reflects it when called.
        settings.positionPreset = preset;
        const ChoiceList choices = settings.PositionChoices();
        QCOMPARE(choices.items.size(), items);
        QCOMPARE(choices.selected, selected);
        QCOMPARE(choices.enabled, enabled);
    }

    void presetPositionBecomesStoredChoice()
    {
        TempProfile temp;
        CMultiRowEntrySettings settings(temp.profile());
        // An empty profile gives stored position 0. The preset 1 makes the selected choice 1, and
        // passing that to Accept stores it, as the reopened profile shows. The text keeps its CR
        // LF unchanged.
        QCOMPARE(settings.StoredPosition(), 0);
        settings.positionPreset = 1;
        settings.Accept(QStringLiteral("a\r\nb"), settings.PositionChoices().selected);
        QCOMPARE(temp.reopen().Get(ProfileKeys::KwWordPosition), 1);
        QCOMPARE(settings.text, QStringLiteral("a\r\nb"));
    }

    void numberSelection()
    {
        TempProfile temp;
        CNumberSelectSettings defaults(temp.profile());
        // In both checked cases the shown number is the stored number plus one: a stored 9 shows
        // "10", and after Accept(2, 4) stores 4, Number() gives 5.
        QCOMPARE(defaults.NumberChoices().items.at(defaults.NumberChoices().selected), QStringLiteral("2"));
        QCOMPARE(defaults.Number(), 2);
        temp.profile().Write(ProfileKeys::KwNumber, 9);
        CNumberSelectSettings settings(temp.profile());
        QCOMPARE(settings.NumberChoices().items.at(settings.NumberChoices().selected), QStringLiteral("10"));
        // A comparison preset of 2 selects choice 2 and disables the list. Accept then stores mode
        // 2, which Comparison() reads back as MoreThan.
        settings.comparisonPreset = 2;
        QCOMPARE(settings.ComparisonChoices().selected, 2);
        QVERIFY(!settings.ComparisonChoices().enabled);
        settings.Accept(2, 4);
        QCOMPARE(temp.profile().Get(ProfileKeys::KwCompareMode), 2);
        QCOMPARE(temp.profile().Get(ProfileKeys::KwNumber), 4);
        QCOMPARE(settings.Number(), 5);
        QCOMPARE(settings.Comparison(), WordCountComparison::MoreThan);
    }

    void findAndReplaceRemembers()
    {
        TempProfile temp;
        {
            CFindAndReplaceSettings settings(temp.profile());
            QCOMPARE(settings.Find(), QString());
            settings.Accept(QStringLiteral("colour"), QStringLiteral("color"));
            settings.FindHistory().SaveHistory();
        }
        CFindAndReplaceSettings again(temp.reopen());
        QCOMPARE(again.Find(), QStringLiteral("colour"));
        QCOMPARE(again.Replacement(), QStringLiteral("color"));
        QCOMPARE(again.FindHistory().Entries(), QStringList{QStringLiteral("colour")});
    }

    void misspellFlags()
    {
        TempProfile temp;
        CMisspellSettings settings(temp.profile());
        // All four switches start on. By the keys read back, the first field of MisspellSwitches
        // is missing characters and the second is swapped characters, each stored as 1 or 0, and a
        // fresh object over the same profile sees qwerty off.
        const MisspellSwitches all = settings.Switches();
        QVERIFY(all.missing && all.swapped && all.duplicate && all.qwerty);
        settings.Accept(MisspellSwitches{true, false, true, false});
        QCOMPARE(temp.profile().Get(ProfileKeys::KwSwappedChars), 0);
        QCOMPARE(temp.profile().Get(ProfileKeys::KwMissingChars), 1);
        QVERIFY(!CMisspellSettings(temp.profile()).Switches().qwerty);
    }

    void specialCharactersPreset()
    {
        // Preset 3 yields 32 characters, seven presets are named, and preset 6 holds no characters
        // of its own.
        const QString special = CCharacterRemovalSettings::PresetCharacters(3);
        QCOMPARE(special.size(), 32);
        QCOMPARE(special, QStringLiteral("`~,.<>/;:'\"[]}{|\\()_*^&%#@$!+=-?"));
        QCOMPARE(CCharacterRemovalSettings::PresetNames().size(), 7);
        QCOMPARE(CCharacterRemovalSettings::PresetCharacters(6), QString());
    }

    void characterRemovalDefaultsAndCustom()
    {
        TempProfile temp;
        CCharacterRemovalSettings settings(temp.profile());
        // Preset 3 is the default and the position choice starts at 3. Editing the characters,
        // here by adding one, switches the preset to 6, and Accept(1) stores that preset together
        // with position 1.
        QCOMPARE(settings.Preset(), 3);
        QCOMPARE(settings.Characters(), CCharacterRemovalSettings::PresetCharacters(3));
        QCOMPARE(settings.PositionChoices().selected, 3);
        settings.EditCharacters(QString(settings.Characters() + u'x'));
        QCOMPARE(settings.Preset(), 6);
        settings.Accept(1);
        QCOMPARE(temp.profile().Get(ProfileKeys::KwPreselectChar), 6);
        QCOMPARE(temp.profile().Get(ProfileKeys::KwCharPosition), 1);
    }

    void characterRemovalResult()
    {
        TempProfile temp;
        CCharacterRemovalSettings settings(temp.profile());
        settings.EditCharacters(QStringLiteral("ab"));
        settings.addCr = true;
        settings.addLf = true;
        // Result appends tab, CR and LF in that order after the characters. Choosing preset 1
        // loads the digits, and choosing 6 afterwards keeps them, since 6 has no characters to
        // load.
        QCOMPARE(settings.Result(), QStringLiteral("ab\r\n"));
        settings.addTab = true;
        QCOMPARE(settings.Result(), QStringLiteral("ab\t\r\n"));
        settings.ChoosePreset(1);
        QCOMPARE(settings.Characters(), QStringLiteral("0123456789"));
        settings.ChoosePreset(6);
        QCOMPARE(settings.Characters(), QStringLiteral("0123456789"));
    }

    void singleRowEntryCommitRule()
    {
        TempProfile temp;
        CSingleRowEntrySettings settings(temp.profile(), QStringLiteral("Project Name"));
        // Text made only of spaces is refused. Other text is trimmed, kept as the value and added
        // to the history. The text <clear> is refused and empties the history, and an empty title
        // gives the history section "Enter the name".
        QVERIFY(!settings.CommitText(QStringLiteral("   ")));
        QVERIFY(settings.CommitText(QStringLiteral("  shoes ")));
        QCOMPARE(settings.Value(), QStringLiteral("shoes"));
        QCOMPARE(settings.History().Entries(), QStringList{QStringLiteral("shoes")});
        QVERIFY(!settings.CommitText(QStringLiteral("<clear>")));
        QVERIFY(settings.History().Entries().isEmpty());
        CSingleRowEntrySettings untitled(temp.profile(), QString());
        QCOMPARE(untitled.History().Section(), QStringLiteral("Enter the name"));
    }

    void listNames()
    {
        QCOMPARE(keywords::KeywordListNames(),
                 (QStringList{QStringLiteral("My Keyword List-A"), QStringLiteral("My Keyword List-B"),
                              QStringLiteral("My Keyword List-C"), QStringLiteral("My Keyword List-D"),
                              QStringLiteral("My Keyword List-E")}));
    }
};

QTEST_GUILESS_MAIN(TestKeywordDialogSettings)
#include "tst_keyworddialogsettings.moc"
