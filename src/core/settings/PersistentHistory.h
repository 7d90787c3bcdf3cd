#pragma once

#include <QString>
#include <QStringList>

class CProfile;

// The history behind a combo box whose drop-down list remembers entered texts in its own profile
// section ("Count", "1".."Count" most recent first, "Selection"). The widget wraps this class.
class CPersistentHistory
{
public:
    explicit CPersistentHistory(CProfile& profile);

    // Stores the three fields and, when the section is not empty, loads the history.
    void SetSection(const QString& section, int maxItems, bool trim);
    void LoadHistory();
    bool AddToHistory(const QString& text);
    void ClearHistory();
    // Adds the text; "<clear>" (any case) clears the history instead.
    bool CommitText(const QString& text);
    // What the box does when it closes: the edit text joins the history and is kept as "Selection".
    void SaveHistory();

    const QStringList& Entries() const { return m_entries; }
    QString EditText() const { return m_editText; }
    void SetEditText(const QString& text) { m_editText = text; }
    QString Section() const { return m_section; }
    int MaxItems() const { return m_maxItems; }
    bool Trims() const { return m_trim; }

private:
    CProfile& m_profile;
    QString m_section;
    int m_maxItems = 100;
    bool m_trim = false;
    QStringList m_entries;
    QString m_editText;
};
