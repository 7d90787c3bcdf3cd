/*
 * Keeps every phrase end to end in one QString, with m_ends holding each phrase's end offset;
 * at(i) slices from the previous end to its own, so append only grows the text and records the new
 * size. reorder copies into the spare buffers and swaps them in, which leaves the old buffers as
 * the room for the next reorder.
 */
#include "core/research/PhraseList.h"

#include <algorithm>

CPhraseList::CPhraseList(const QStringList& phrases)
{
    for (const QString& phrase : phrases)
        append(phrase);
}

void CPhraseList::append(QStringView phrase)
{
    m_text += phrase;
    m_ends.push_back(m_text.size());
}

void CPhraseList::clear()
{
    m_text.resize(0);
    m_ends.clear();
}

void CPhraseList::reorder(const std::vector<qsizetype>& order)
{
    m_spareText.resize(m_text.size());
    m_spareEnds.clear();
    QChar* const begin = m_spareText.data();
    QChar* out = begin;
    for (const qsizetype i : order) {
        const QStringView phrase = at(i);
        out = std::copy(phrase.begin(), phrase.end(), out);
        m_spareEnds.push_back(out - begin);
    }
    m_text.swap(m_spareText);
    m_ends.swap(m_spareEnds);
}

QStringView CPhraseList::at(qsizetype i) const
{
    // With ends {3, 5}, phrase 1 is text[3, 5), two characters long.
    const qsizetype begin = i == 0 ? 0 : m_ends[size_t(i - 1)];
    return QStringView(m_text).sliced(begin, m_ends[size_t(i)] - begin);
}

qsizetype CPhraseList::count(QStringView phrase) const
{
    qsizetype found = 0;
    for (qsizetype i = 0; i < size(); ++i)
        found += at(i) == phrase ? 1 : 0;
    return found;
}

bool operator==(const CPhraseList& list, const QStringList& phrases)
{
    if (list.size() != phrases.size())
        return false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i) != phrases.at(i))
            return false;
    }
    return true;
}
