#pragma once

#include "core/settings/PersistentHistory.h"

#include <QComboBox>

class CProfile;

// An editable combo box whose drop-down list is a history kept in its own profile section.
class CPersistentComboBox : public QComboBox
{
    Q_OBJECT
public:
    CPersistentComboBox(CProfile& profile, const QString& section, int maxItems, bool trim,
                        QWidget* parent = nullptr);

    // Adds the edit text to the history ("<clear>" empties it); false when it was refused.
    bool CommitText();
    // Keeps the edit text as the section's selection, as the box does when it closes.
    void SaveHistory();
    const CPersistentHistory& History() const { return m_history; }

private:
    void Reload();
    CPersistentHistory m_history;
};
