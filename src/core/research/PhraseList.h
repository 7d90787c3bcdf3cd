#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// A list of phrases kept in one text buffer: a result page gives thousands of short phrases, and
// one allocation each would cost more than the counting.
class CPhraseList
{
public:
    CPhraseList() = default;
    // A list written out by hand.
    CPhraseList(const QStringList& phrases);

    void append(QStringView phrase);
    // Empties the list and keeps its room for the next one.
    void clear();
    // The phrases in the given order, a permutation of the indexes.
    void reorder(const std::vector<qsizetype>& order);

    qsizetype size() const { return qsizetype(m_ends.size()); }
    bool isEmpty() const { return m_ends.empty(); }
    // Valid until the list changes.
    QStringView at(qsizetype i) const;
    qsizetype count(QStringView phrase) const;

    friend bool operator==(const CPhraseList& list, const QStringList& phrases);

private:
    QString m_text;
    std::vector<qsizetype> m_ends;
    // The room the last reordering left, written by the next one instead of new memory.
    QString m_spareText;
    std::vector<qsizetype> m_spareEnds;
};
