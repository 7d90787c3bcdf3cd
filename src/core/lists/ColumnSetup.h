#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One line of the column setup's check list.
struct ColumnSetupLine
{
    QString name;
    bool ticked = false;
    bool enabled = true; // a shown column the list does not offer cannot be unticked

    bool operator==(const ColumnSetupLine& other) const = default;
};

// What the column setup dialog edits, without the dialog: the lines, the selected line with its
// width text and freeze flag, and the resulting specification, kept in step whenever the
// selection changes, a line moves, or the user presses OK.
class CColumnSetup
{
public:
    // Current columns first (ticked), then the other available ones (unticked); the first line
    // is selected.
    CColumnSetup(const QString& currentSpec, const QString& availableSpec);

    const QList<ColumnSetupLine>& Lines() const { return m_lines; }
    int Selected() const { return m_selected; }
    const QString& WidthText() const { return m_widthText; }
    bool Frozen() const { return m_frozen; }
    // The editing controls; the result takes them at the next step.
    void SetWidthText(const QString& text) { m_widthText = text; }
    void SetFrozen(bool frozen) { m_frozen = frozen; }
    // False for a disabled line.
    bool SetTicked(int line, bool ticked);

    // Brings the result in step, then shows the line's values.
    void Select(int line);
    // False at the top (bottom) or without a selection.
    bool MoveUp();
    bool MoveDown();
    // Brings the result in step once more and returns it.
    QString Finish();
    QString Result() const;

private:
    void KeepInStep();
    void Show(int line);
    bool Move(int offset);
    int ResultIndexOf(const QString& name) const;
    QString AvailableTokenOf(const QString& name) const;

    QList<ColumnSetupLine> m_lines;
    QStringList m_result;
    QStringList m_available;
    int m_selected = -1;
    QString m_shown;
    QString m_widthText;
    bool m_frozen = false;
};

namespace lists {

// The width and freeze flag the column setup reads from a token: the number after the first "w"
// that follows the first ":" (an "f" after it freezes); a bare name gives 0. With forDisplay, a
// width of 0 or less or above 16000 reads as 50.
int SetupWidthOf(const QString& token, bool* frozen, bool forDisplay);

} // namespace lists
