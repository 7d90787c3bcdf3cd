/*
 * Ties an editable combo box to a profile history: its items are reloaded from the history's
 * entries while the typed text is kept, and each commit goes through the history before the list
 * is rebuilt.
 */
#include "gui/widgets/PersistentComboBox.h"

#include <QLineEdit>

CPersistentComboBox::CPersistentComboBox(CProfile& profile, const QString& section, int maxItems, bool trim,
                                         QWidget* parent)
    : QComboBox(parent), m_history(profile)
{
    setEditable(true);
    // NoInsert leaves adding entries to the history rather than to the box itself.
    setInsertPolicy(QComboBox::NoInsert);
    m_history.SetSection(section, maxItems, trim);
    Reload();
    setEditText(m_history.EditText());
}

bool CPersistentComboBox::CommitText()
{
    const QString text = currentText();
    const bool committed = m_history.CommitText(text);
    if (committed)
        m_history.SaveHistory();
    Reload();
    // A refused text clears the edit line; an accepted one stays shown.
    setEditText(committed ? text : QString());
    // Blank text gives false even when the history accepted it.
    return committed && !text.trimmed().isEmpty();
}

void CPersistentComboBox::SaveHistory()
{
    m_history.SetEditText(currentText());
    m_history.SaveHistory();
}

void CPersistentComboBox::Reload()
{
    const QString edit = currentText();
    clear();
    addItems(m_history.Entries());
    setEditText(edit);
}
