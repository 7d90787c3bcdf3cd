/*
 * Collects keywords into a copy of one keyword list and hands them over in Finish, with undo
 * snapshots before and after and one KeywordListChanged signal. After Finish the appender takes
 * nothing more.
 */
#include "core/app/KeywordListAppender.h"

#include "core/app/KelpieDoc.h"

#include <utility>

CKeywordListAppender::CKeywordListAppender(CKelpieDoc& document, int list)
    : m_document(document), m_list(list >= 0 && list < int(document.m_keywordLists.size()) ? list : -1)
{
    if (m_list >= 0)
        m_before = m_grown = document.m_keywordLists.at(size_t(m_list)).Stored();
}

void CKeywordListAppender::Add(const QString& keyword)
{
    if (m_list >= 0)
        m_grown.append(keyword);
}

qsizetype CKeywordListAppender::Finish()
{
    // For example, 10 stored entries and 3 added give 13 - 10 = 3.
    const qsizetype added = m_grown.size() - m_before.size();
    if (m_list < 0 || added == 0)
        return 0;
    CUndoStringArray& target = m_document.m_keywordLists.at(size_t(m_list));
    // A list without a snapshot gets one of its old state first, so that undo can go back to it.
    if (target.SnapshotCount() == 0)
        target.SaveSnapshot();
    // If the list is still what was copied at construction, the grown copy replaces it whole.
    // Otherwise only the entries past m_before's size are added to the list as it is now.
    if (target.Stored() == m_before) {
        target.SetStored(std::move(m_grown));
    } else {
        for (qsizetype i = m_before.size(); i < m_grown.size(); ++i)
            target.Add(m_grown.at(i));
    }
    target.SaveSnapshot();
    // m_list becomes -1, so a second Finish returns 0 and emits nothing.
    const int list = std::exchange(m_list, -1);
    m_before = m_grown = CKeywordEntries();
    Q_EMIT m_document.KeywordListChanged(list);
    return added;
}
