/*
 * Most of the keyword dialogs' settings objects read their remembered values from the profile when
 * built, replacing an out-of-range index by 0, and offer drop-down contents as ChoiceList values
 * built from static name lists and optional presets. A dialog fills its widgets from these choices
 * and hands the user's answer to Accept, which updates the members and writes them back under the
 * same profile keys. The history-backed classes also commit texts to their CPersistentHistory. A
 * preset locks a choice by disabling its list; the negative sentinels of CMultiRowEntrySettings
 * offer only some of the names.
 */
#include "core/keywords/KeywordDialogSettings.h"

#include "core/settings/Profile.h"

#include <QChar>

namespace {

// Keeps value only inside [0, count) and maps anything else to the first item: InRange(7, 5) and
// InRange(-1, 3) both give 0, so a bad stored or preset index never selects past the list.
int InRange(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}

} // namespace

// The stored position is taken unchecked here; PositionChoices passes it through InRange when it
// is shown.
CMultiRowEntrySettings::CMultiRowEntrySettings(CProfile& profile)
    : m_profile(profile), m_position(profile.Get(ProfileKeys::KwWordPosition))
{
}

QString CMultiRowEntrySettings::DefaultPrompt()
{
    return QStringLiteral("Please type in the words to search for (one entry per row)");
}

QStringList CMultiRowEntrySettings::PositionNames()
{
    return {QStringLiteral("Word At Start"), QStringLiteral("Word At End"),
            QStringLiteral("Word in The Middle"), QStringLiteral("Word Anywhere"),
            QStringLiteral("Word At Start or At End")};
}

ChoiceList CMultiRowEntrySettings::PositionChoices() const
{
    ChoiceList choices;
    choices.items = PositionNames();
    // positionPreset picks the case: the three sentinels offer only the first two names,
    // kFreePosition offers all five, and any other value is read as an index into all five.
    switch (positionPreset) {
    case kStartFixed:
    case kEndFixed:
        // A fixed start or end shows two items and disables the list, so the user can only confirm
        // it.
        choices.items = choices.items.first(2);
        choices.selected = positionPreset == kStartFixed ? 0 : 1;
        choices.enabled = false;
        break;
    case kStartOrEndFree:
        choices.items = choices.items.first(2);
        // Only two items are offered, so a stored position of 3 ("Word Anywhere") is shown as 0.
        choices.selected = InRange(m_position, 2);
        break;
    case kFreePosition:
        choices.selected = InRange(m_position, 5);
        break;
    default:
        // A non-negative preset selects that name and locks it; 7 or an unknown negative value
        // such as -5 shows item 0.
        choices.selected = InRange(positionPreset, 5);
        choices.enabled = false;
        break;
    }
    return choices;
}

void CMultiRowEntrySettings::Accept(const QString& enteredText, int chosenPosition)
{
    text = enteredText;
    // chosenPosition is kept and written as given, without InRange.
    m_position = chosenPosition;
    m_profile.Write(ProfileKeys::KwWordPosition, chosenPosition);
}

// Both indices are checked here, so Comparison() casts one of the three values and Number()
// returns 1 to 10.
CNumberSelectSettings::CNumberSelectSettings(CProfile& profile)
    : m_profile(profile), m_comparison(InRange(profile.Get(ProfileKeys::KwCompareMode), 3)),
      m_numberIndex(InRange(profile.Get(ProfileKeys::KwNumber), 10))
{
}

QStringList CNumberSelectSettings::ComparisonNames()
{
    return {QStringLiteral("Less Than"), QStringLiteral("Equal To"), QStringLiteral("More Than")};
}

QStringList CNumberSelectSettings::NumberNames()
{
    QStringList names;
    for (int n = 1; n <= 10; ++n)
        names.append(QString::number(n));
    return names;
}

ChoiceList CNumberSelectSettings::ComparisonChoices() const
{
    ChoiceList choices{ComparisonNames(), m_comparison, true};
    // The default -1 leaves the choice free; any value from 0 locks the list on that comparison,
    // an out-of-range one on "Less Than".
    if (comparisonPreset >= 0) {
        choices.selected = InRange(comparisonPreset, 3);
        choices.enabled = false;
    }
    return choices;
}

ChoiceList CNumberSelectSettings::NumberChoices() const
{
    // Index 0 is "1", so a stored index of 4 shows "5" and Number() returns 5.
    return ChoiceList{NumberNames(), m_numberIndex, true};
}

void CNumberSelectSettings::Accept(int comparisonIndex, int numberIndex)
{
    // Indices are checked before they are written, so the profile only receives indices inside the
    // lists.
    m_comparison = InRange(comparisonIndex, 3);
    m_numberIndex = InRange(numberIndex, 10);
    m_profile.Write(ProfileKeys::KwCompareMode, m_comparison);
    m_profile.Write(ProfileKeys::KwNumber, m_numberIndex);
}

CFindAndReplaceSettings::CFindAndReplaceSettings(CProfile& profile)
    : m_profile(profile), m_findHistory(profile), m_replaceHistory(profile),
      m_find(profile.Get(ProfileKeys::KwFind)), m_replacement(profile.Get(ProfileKeys::KwReplaceWith))
{
    // Each history gets its own section, named by the key of the profile entry that also holds its
    // last text; the false argument turns trimming off, as CSingleRowEntrySettings passes its trim
    // flag in that place.
    m_findHistory.SetSection(ProfileKeys::KwFind.key, 100, false);
    m_replaceHistory.SetSection(ProfileKeys::KwReplaceWith.key, 100, false);
    // The edit boxes start with the texts accepted last time.
    m_findHistory.SetEditText(m_find);
    m_replaceHistory.SetEditText(m_replacement);
}

void CFindAndReplaceSettings::Accept(const QString& find, const QString& replacement)
{
    // CommitText's result is not checked here; the texts are kept and written whatever it returns.
    m_findHistory.CommitText(find);
    m_replaceHistory.CommitText(replacement);
    m_find = find;
    m_replacement = replacement;
    m_profile.Write(ProfileKeys::KwFind, find);
    m_profile.Write(ProfileKeys::KwReplaceWith, replacement);
}

CMisspellSettings::CMisspellSettings(CProfile& profile) : m_profile(profile)
{
    // Any nonzero stored value counts as on; Accept writes back only 1 or 0.
    m_switches.duplicate = profile.Get(ProfileKeys::KwDuplicateChars) != 0;
    m_switches.swapped = profile.Get(ProfileKeys::KwSwappedChars) != 0;
    m_switches.missing = profile.Get(ProfileKeys::KwMissingChars) != 0;
    m_switches.qwerty = profile.Get(ProfileKeys::KwQwertyErrors) != 0;
}

void CMisspellSettings::Accept(const MisspellSwitches& switches)
{
    m_switches = switches;
    m_profile.Write(ProfileKeys::KwDuplicateChars, switches.duplicate ? 1 : 0);
    m_profile.Write(ProfileKeys::KwSwappedChars, switches.swapped ? 1 : 0);
    m_profile.Write(ProfileKeys::KwMissingChars, switches.missing ? 1 : 0);
    m_profile.Write(ProfileKeys::KwQwertyErrors, switches.qwerty ? 1 : 0);
}

CCharacterRemovalSettings::CCharacterRemovalSettings(CProfile& profile)
    : addTab(profile.Get(ProfileKeys::KwAddTabChar) != 0), addCr(profile.Get(ProfileKeys::KwAddCrChar) != 0),
      addLf(profile.Get(ProfileKeys::KwAddLfChar) != 0), m_profile(profile), m_history(profile),
      m_preset(InRange(profile.Get(ProfileKeys::KwPreselectChar), kCustomPreset + 1)),
      m_position(InRange(profile.Get(ProfileKeys::KwCharPosition), 5))
{
    // The characters come from the history's edit text, then ChoosePreset overwrites them unless
    // the stored preset is Custom, so Custom reopens with the last committed characters.
    m_history.SetSection(QStringLiteral("Cleanup Char"), 100, false);
    m_characters = m_history.EditText();
    ChoosePreset(m_preset);
}

QStringList CCharacterRemovalSettings::PresetNames()
{
    return {QStringLiteral("All Alphabets"),
            QStringLiteral("All Digits"),
            QStringLiteral("All Alphabets & Digits"),
            QStringLiteral("Special Characters"),
            QStringLiteral("Punctuations"),
            QStringLiteral("All Uppercase Alphabets"),
            QStringLiteral("Custom")};
}

QString CCharacterRemovalSettings::PresetCharacters(int preset)
{
    // Indices match PresetNames; 6 (Custom) and any other number give an empty text.
    switch (preset) {
    case 0:
        return QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    case 1:
        return QStringLiteral("0123456789");
    case 2:
        return QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    case 3:
        return QStringLiteral("`~,.<>/;:'\"[]}{|\\()_*^&%#@$!+=-?");
    case 4:
        return QStringLiteral(".?!:;-()[]'`/,");
    case 5:
        return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    default:
        return QString();
    }
}

QStringList CCharacterRemovalSettings::PositionNames()
{
    return {QStringLiteral("At Start"), QStringLiteral("At End"), QStringLiteral("In Middle"),
            QStringLiteral("Anywhere"), QStringLiteral("At Start or End")};
}

ChoiceList CCharacterRemovalSettings::PositionChoices() const
{
    // A preset from 0 locks the list; -1 shows the stored position and lets the user change it.
    if (positionPreset >= 0)
        return ChoiceList{PositionNames(), InRange(positionPreset, 5), false};
    return ChoiceList{PositionNames(), m_position, true};
}

void CCharacterRemovalSettings::ChoosePreset(int preset)
{
    // An out-of-range preset becomes 0, so ChoosePreset(9) fills in the lowercase alphabet.
    m_preset = InRange(preset, kCustomPreset + 1);
    if (m_preset != kCustomPreset)
        m_characters = PresetCharacters(m_preset);
}

void CCharacterRemovalSettings::EditCharacters(const QString& characters)
{
    m_characters = characters;
    // Any edit marks the choice Custom, even one that spells out a preset's characters.
    m_preset = kCustomPreset;
}

QString CCharacterRemovalSettings::Result() const
{
    // The control characters are always added in the order TAB, CR, LF: "abc" with TAB and LF
    // ticked gives "abc\t\n". Accept commits m_characters without them.
    QString result = m_characters;
    if (addTab)
        result += u'\t';
    if (addCr)
        result += u'\r';
    if (addLf)
        result += u'\n';
    return result;
}

void CCharacterRemovalSettings::Accept(int chosenPosition)
{
    m_history.CommitText(m_characters);
    // Unlike CMultiRowEntrySettings::Accept, the position is checked before it is kept and
    // written.
    m_position = InRange(chosenPosition, 5);
    m_profile.Write(ProfileKeys::KwAddTabChar, addTab ? 1 : 0);
    m_profile.Write(ProfileKeys::KwAddCrChar, addCr ? 1 : 0);
    m_profile.Write(ProfileKeys::KwAddLfChar, addLf ? 1 : 0);
    m_profile.Write(ProfileKeys::KwPreselectChar, m_preset);
    m_profile.Write(ProfileKeys::KwCharPosition, m_position);
}

CSingleRowEntrySettings::CSingleRowEntrySettings(CProfile& profile, const QString& title, bool trim)
    : m_title(title.isEmpty() ? DefaultTitle() : title), m_history(profile)
{
    m_history.SetSection(m_title, 100, trim);
}

bool CSingleRowEntrySettings::CommitText(const QString& value)
{
    // When the history refuses the text, m_value keeps its earlier value.
    if (!m_history.CommitText(value))
        return false;
    // The value is trimmed only if the history was set to trim.
    m_value = m_history.Trims() ? value.trimmed() : value;
    return true;
}

namespace keywords {

QStringList KeywordListNames()
{
    QStringList names;
    // Five letters, A to E, give five names.
    for (char16_t letter = u'A'; letter <= u'E'; ++letter)
        names.append(QString(QStringLiteral("My Keyword List-") + QChar(letter)));
    return names;
}

} // namespace keywords
