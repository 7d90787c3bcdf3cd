/*
 * Keeps an in-memory list of entered texts for one profile section. SetSection loads it,
 * AddToHistory and CommitText move a text to the front, and SaveHistory writes the list and the
 * edit text back. Only SaveHistory and ClearHistory write to the profile, and ClearHistory deletes
 * the stored entries at once.
 */
#include "core/settings/PersistentHistory.h"

#include "core/settings/Profile.h"

#include <algorithm>

namespace {
const QString kCount = QStringLiteral("Count");
const QString kSelection = QStringLiteral("Selection");
} // namespace

CPersistentHistory::CPersistentHistory(CProfile& profile) : m_profile(profile) {}

void CPersistentHistory::SetSection(const QString& section, int maxItems, bool trim)
{
    m_section = section;
    m_maxItems = maxItems;
    m_trim = trim;
    if (!m_section.isEmpty())
        LoadHistory();
}

void CPersistentHistory::LoadHistory()
{
    // Entries are read from "1" up to "Count". Empty ones (after trimming, when trimming is on)
    // are dropped, so the list can be shorter than Count.
    const int count = m_profile.GetProfileInt(m_section, kCount, 0);
    m_entries.clear();
    for (int i = 1; i <= count; ++i) {
        QString text = m_profile.GetProfileString(m_section, QString::number(i), QString());
        if (m_trim)
            text = text.trimmed();
        if (!text.isEmpty())
            m_entries.append(text);
    }
    const QString selection = m_profile.GetProfileString(m_section, kSelection, QString());
    // A stored selection replaces the edit text only when it is not empty.
    if (!selection.isEmpty())
        m_editText = selection;
}

bool CPersistentHistory::AddToHistory(const QString& entered)
{
    if (m_section.isEmpty())
        return false;
    const QString text = m_trim ? entered.trimmed() : entered;
    if (text.isEmpty())
        return false;
    // The match ignores case: entering "Apple" while "apple" is stored removes the old entry and
    // puts "Apple" at the front, so the count does not grow.
    const auto existing = std::find_if(m_entries.begin(), m_entries.end(), [&](const QString& entry) {
        return entry.compare(text, Qt::CaseInsensitive) == 0;
    });
    if (existing != m_entries.end())
        m_entries.erase(existing);
    else if (m_entries.size() > m_maxItems)
        m_entries.removeLast(); // the list settles at m_maxItems + 1 entries
    m_entries.prepend(text);
    m_editText = text;
    return true;
}

void CPersistentHistory::ClearHistory()
{
    const int count = m_profile.GetProfileInt(m_section, kCount, 0);
    m_profile.WriteProfileInt(m_section, kCount, 0);
    for (int i = 1; i <= count; ++i)
        m_profile.DeleteValue(m_section, QString::number(i));
    m_entries.clear();
}

bool CPersistentHistory::CommitText(const QString& entered)
{
    const QString text = m_trim ? entered.trimmed() : entered;
    if (text.isEmpty())
        return false;
    if (text.compare(QStringLiteral("<clear>"), Qt::CaseInsensitive) == 0) {
        ClearHistory();
        return false;
    }
    return AddToHistory(text);
}

void CPersistentHistory::SaveHistory()
{
    if (m_section.isEmpty())
        return;
    // The untrimmed edit text is kept in a copy for "Selection", because AddToHistory replaces
    // m_editText with the trimmed text.
    const QString edit = m_editText;
    if (!edit.isEmpty())
        AddToHistory(edit);
    // A null edit text is written as an empty string, because WriteProfileString deletes the key
    // when given a null string.
    m_profile.WriteProfileString(m_section, kSelection, edit.isNull() ? QStringLiteral("") : edit);
    // Keys numbered above the new count are left in place; LoadHistory reads only up to "Count",
    // so they are not read back.
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        m_profile.WriteProfileString(m_section, QString::number(i + 1), m_entries.at(i));
    m_profile.WriteProfileInt(m_section, kCount, static_cast<int>(m_entries.size()));
}
