#pragma once

#include "core/keywords/MultiplyOperations.h"
#include "core/settings/PersistentHistory.h"

#include <QString>
#include <QStringList>

class CProfile;

// The remembered choices, presets and result rules of the keyword manager's dialogs. The widgets
// fill themselves from these objects and hand the user's answer back to Accept, which stores it.

// Entries of a drop-down list: what it shows, which is selected, whether the user may change it.
struct ChoiceList
{
    QStringList items;
    int selected = 0;
    bool enabled = true;
};

// Texts of several lines with a word position.
class CMultiRowEntrySettings
{
public:
    static constexpr int kFreePosition = -1;
    static constexpr int kStartFixed = -2;     // only start and end offered, start fixed
    static constexpr int kEndFixed = -3;       // only start and end offered, end fixed
    static constexpr int kStartOrEndFree = -4; // only start and end offered, user's choice
    static constexpr int kMaxTextLength = 20971520;

    explicit CMultiRowEntrySettings(CProfile& profile);

    static QString DefaultTitle() { return QStringLiteral("Multiple Row Entry"); }
    static QString DefaultPrompt();
    static QStringList PositionNames();

    QString title;
    QString prompt;
    bool hidePosition = false;
    int positionPreset = kFreePosition;
    bool readOnly = false;
    QString text;

    int StoredPosition() const { return m_position; }
    ChoiceList PositionChoices() const;
    // Keeps the text and position and stores the position, also when it was preset.
    void Accept(const QString& enteredText, int chosenPosition);
    int Position() const { return m_position; }

private:
    CProfile& m_profile;
    int m_position;
};

// A word-count comparison and a number from 1 to 10.
class CNumberSelectSettings
{
public:
    explicit CNumberSelectSettings(CProfile& profile);

    static QString DefaultTitle() { return QStringLiteral("Number Selection"); }
    static QString DefaultPrompt() { return QStringLiteral("Delete keywords based on number of words"); }
    static QStringList ComparisonNames();
    static QStringList NumberNames();

    QString title;
    QString prompt;
    int comparisonPreset = -1;

    ChoiceList ComparisonChoices() const;
    ChoiceList NumberChoices() const;
    void Accept(int comparisonIndex, int numberIndex);
    WordCountComparison Comparison() const { return static_cast<WordCountComparison>(m_comparison); }
    // The number meant: the list index plus one.
    int Number() const { return m_numberIndex + 1; }

private:
    CProfile& m_profile;
    int m_comparison;
    int m_numberIndex;
};

// Find and replacement texts, each with its own history.
class CFindAndReplaceSettings
{
public:
    explicit CFindAndReplaceSettings(CProfile& profile);

    static QString DefaultTitle() { return QStringLiteral("Search and Replace"); }

    CPersistentHistory& FindHistory() { return m_findHistory; }
    CPersistentHistory& ReplaceHistory() { return m_replaceHistory; }
    QString Find() const { return m_find; }
    QString Replacement() const { return m_replacement; }
    void Accept(const QString& find, const QString& replacement);

private:
    CProfile& m_profile;
    CPersistentHistory m_findHistory;
    CPersistentHistory m_replaceHistory;
    QString m_find;
    QString m_replacement;
};

// The four kinds of misspelling.
class CMisspellSettings
{
public:
    explicit CMisspellSettings(CProfile& profile);

    static QString DefaultTitle() { return QStringLiteral("Misspelling Generator"); }

    MisspellSwitches Switches() const { return m_switches; }
    void Accept(const MisspellSwitches& switches);

private:
    CProfile& m_profile;
    MisspellSwitches m_switches;
};

// A set of characters to remove, from a preset or typed, with TAB, CR and LF on request.
class CCharacterRemovalSettings
{
public:
    static constexpr int kCustomPreset = 6;

    explicit CCharacterRemovalSettings(CProfile& profile);

    static QString DefaultTitle() { return QStringLiteral("Remove Characters From Keywords"); }
    static QStringList PresetNames();
    // The characters of a preset; empty for "Custom".
    static QString PresetCharacters(int preset);
    static QStringList PositionNames();

    int positionPreset = -1;
    bool addTab;
    bool addCr;
    bool addLf;

    CPersistentHistory& History() { return m_history; }
    QString Characters() const { return m_characters; }
    int Preset() const { return m_preset; }
    ChoiceList PositionChoices() const;
    int Position() const { return m_position; }

    // Choosing a preset fills in its characters; "Custom" keeps what is there.
    void ChoosePreset(int preset);
    // Typing (or taking a text from the history) makes the choice "Custom".
    void EditCharacters(const QString& characters);
    // The characters, then TAB, CR and LF as ticked.
    QString Result() const;
    void Accept(int chosenPosition);

private:
    CProfile& m_profile;
    CPersistentHistory m_history;
    QString m_characters;
    int m_preset;
    int m_position;
};

// One line of text whose history is kept under the dialog's title.
class CSingleRowEntrySettings
{
public:
    CSingleRowEntrySettings(CProfile& profile, const QString& title, bool trim = true);

    static QString DefaultTitle() { return QStringLiteral("Enter the name"); }
    static QString DefaultPrompt()
    {
        return QStringLiteral("Please type in, into the box below and click OK");
    }

    QString Title() const { return m_title; }
    CPersistentHistory& History() { return m_history; }
    // True when the dialog may close with OK: an empty text, or "<clear>" (which empties the
    // history), keeps it open.
    bool CommitText(const QString& value);
    QString Value() const { return m_value; }

private:
    QString m_title;
    CPersistentHistory m_history;
    QString m_value;
};

namespace keywords {

// The names of the five keyword lists, "My Keyword List-A" to "My Keyword List-E": the tabs, and the
// choice of the list to copy entries to.
QStringList KeywordListNames();
inline QString MenuListDefaultTitle()
{
    return QStringLiteral("Copy to another list");
}

} // namespace keywords
