#pragma once

#include "core/keywords/KeywordEntries.h"

#include <QString>

class CKelpieDoc;

// Appends keywords to one of the document's keyword lists as they are read, for copies of
// millions of rows: they go into a copy of the list (sharing its blocks), so that Finish hands
// the grown list over at once. If the list changed while they were read, Finish appends them to
// what it holds then. Finish takes the undo snapshots and tells KeywordListChanged.
class CKeywordListAppender
{
public:
    // An index outside the lists makes an appender that takes nothing.
    CKeywordListAppender(CKelpieDoc& document, int list);

    void Add(const QString& keyword);
    // How many were appended; none (and no snapshot, no signal) when nothing was added.
    qsizetype Finish();

private:
    CKelpieDoc& m_document;
    int m_list;
    CKeywordEntries m_before;
    CKeywordEntries m_grown;
};
