/*
 * Entries are appended to the last block, which WritableLastBlock starts afresh whenever the count
 * reaches a multiple of BlockEntries and copies first when another list still shares it, so a
 * filled, shared block is never written. An entry is stored as Latin-1 bytes when every character
 * is below U+0100, otherwise as UTF-16 units starting at an even offset. Its end offset, with the
 * wide flag in the top bit, goes into the block's ends. SpanAt turns an index back into pointer,
 * byte count and width, which the readers convert. FromList, WithoutMarked and operator== share or
 * compare blocks by pointer before contents.
 */
#include "core/keywords/KeywordEntries.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

namespace {

// The top bit flags a wide entry, so offsets have 31 bits; append throws before an end would need
// the flag bit.
constexpr quint32 kWide = 0x80000000u;
constexpr quint32 kOffsetMask = ~kWide;
constexpr qsizetype kFirstRoom = 4096;

bool IsLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

} // namespace

CKeywordEntries CKeywordEntries::FromList(const QStringList& entries, const CKeywordEntries& previous)
{
    CKeywordEntries result;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        result.append(entries.at(i));
        // Sharing is tried only when an append fills a block; the next append then starts a new
        // block, so a block taken from previous is never written. With 2500 entries blocks 0 and 1
        // may be shared, block 2 with 452 entries is not.
        const bool blockFull = result.m_size % BlockEntries == 0;
        const qsizetype block = result.m_blocks.size() - 1;
        if (blockFull && block < previous.m_blocks.size() &&
            *result.m_blocks.at(block) == *previous.m_blocks.at(block))
            result.m_blocks[block] = previous.m_blocks.at(block);
    }
    return result;
}

CKeywordEntries::Span CKeywordEntries::SpanAt(qsizetype i) const
{
    const Block& block = *m_blocks.at(i / BlockEntries);
    const size_t k = size_t(i % BlockEntries);
    const quint32 end = block.ends[k];
    const bool wide = end & kWide;
    // A wide entry starts on the next even offset after the previous end: Latin-1 "abc" ends at 3,
    // a following two-character wide entry starts at 4 after append's pad byte and ends at 8,
    // giving 4 bytes.
    qsizetype begin = k == 0 ? 0 : qsizetype(block.ends[k - 1] & kOffsetMask);
    if (wide)
        begin += begin & 1;
    return {block.text.data() + begin, qsizetype(end & kOffsetMask) - begin, wide};
}

QString CKeywordEntries::at(qsizetype i) const
{
    const Span span = SpanAt(i);
    if (!span.wide)
        return QString::fromLatin1(span.data, span.bytes);
    // Each character of a wide entry takes two bytes.
    return QString(reinterpret_cast<const QChar*>(span.data), span.bytes / 2);
}

void CKeywordEntries::AppendTo(QString& out, qsizetype i) const
{
    const Span span = SpanAt(i);
    if (span.wide)
        out.append(QStringView(reinterpret_cast<const char16_t*>(span.data), span.bytes / 2));
    else
        out.append(QLatin1StringView(span.data, span.bytes));
}

// length counts characters in either storage, so at most length characters are converted.
QString CKeywordEntries::StartAt(qsizetype i, qsizetype length) const
{
    const Span span = SpanAt(i);
    if (span.wide)
        return QStringView(reinterpret_cast<const char16_t*>(span.data), std::min(span.bytes / 2, length))
            .toString();
    return QLatin1StringView(span.data, std::min(span.bytes, length)).toString();
}

qsizetype CKeywordEntries::LengthAt(qsizetype i) const
{
    const Span span = SpanAt(i);
    return span.wide ? span.bytes / 2 : span.bytes;
}

CKeywordEntries::Block& CKeywordEntries::WritableLastBlock()
{
    // A count at a multiple of BlockEntries, zero included, means the last block is full. It is
    // shrunk only when no copy shares it and the spare room exceeds an eighth of its text: 10000
    // bytes in a capacity of 16384 leaves 6384 spare, more than 1250.
    if (m_size % BlockEntries == 0) {
        // The full block before gives back the room its growth left.
        qsizetype room = 0;
        if (!m_blocks.isEmpty()) {
            std::shared_ptr<Block>& full = m_blocks.last();
            room = full->text.size();
            if (full.use_count() == 1 && qsizetype(full->text.capacity()) - room > room / 8)
                full->text.shrink_to_fit();
        }
        auto block = std::make_shared<Block>();
        block->ends.reserve(size_t(BlockEntries));
        // Room for as much text as the block before held: one allocation a block, not one a growth.
        block->text.reserve(size_t(room));
        m_blocks.append(std::move(block));
        return *m_blocks.last();
    }
    std::shared_ptr<Block>& last = m_blocks.last();
    // A shared last block is copied before writing so the other list keeps its entries; a copied
    // vector need not keep its capacity, so ends is reserved again.
    if (last.use_count() > 1) {
        auto copy = std::make_shared<Block>(*last);
        copy->ends.reserve(size_t(BlockEntries));
        last = std::move(copy);
    }
    return *last;
}

void CKeywordEntries::append(QStringView entry)
{
    Block& block = WritableLastBlock();
    std::vector<char>& text = block.text;
    const bool wide = !IsLatin1(entry);
    const qsizetype at = qsizetype(text.size());
    // A wide entry's size includes the pad byte when the text ends on an odd offset: at 5, three
    // wide characters take 7 bytes.
    const qsizetype bytes = wide ? entry.size() * 2 + (at & 1) : entry.size();
    if (at + bytes > qsizetype(kOffsetMask))
        throw std::length_error("keyword entries: a block's text passes 2 GB");
    if (at + bytes > qsizetype(text.capacity()))
        text.reserve(size_t(std::max({at + bytes, qsizetype(text.capacity()) * 2, kFirstRoom})));
    if (wide) {
        if (at & 1)
            text.push_back(0);
        const char* units = reinterpret_cast<const char*>(entry.utf16());
        text.insert(text.end(), units, units + entry.size() * 2);
    } else {
        text.resize(size_t(at + bytes));
        // Every unit is below 0x100 here, so one byte keeps it whole.
        std::transform(entry.utf16(), entry.utf16() + entry.size(), text.data() + at,
                       [](char16_t c) { return char(c); });
    }
    block.ends.push_back(quint32(text.size()) | (wide ? kWide : 0));
    ++m_size;
}

void CKeywordEntries::append(const CKeywordEntries& other)
{
    // Entries are copied one by one through one reused string, so no blocks of other are shared.
    QString entry;
    for (qsizetype i = 0; i < other.size(); ++i) {
        entry.truncate(0);
        other.AppendTo(entry, i);
        append(entry);
    }
}

void CKeywordEntries::clear()
{
    m_blocks.clear();
    m_size = 0;
}

QStringList CKeywordEntries::ToList() const
{
    QStringList list;
    list.reserve(m_size);
    for (qsizetype i = 0; i < m_size; ++i)
        list.append(at(i));
    return list;
}

CKeywordEntries CKeywordEntries::WithoutMarked(const std::vector<bool>& marked) const
{
    const auto first = std::find(marked.begin(), marked.end(), true);
    // Without any marked flag firstMarked is m_size. A first mark at 2500 shares two full blocks
    // (entries 0 to 2047) and copies the rest from 2048.
    const qsizetype firstMarked = std::min(qsizetype(first - marked.begin()), m_size);
    CKeywordEntries result;
    const qsizetype sharedBlocks = firstMarked / BlockEntries;
    result.m_blocks = m_blocks.mid(0, sharedBlocks);
    result.m_size = sharedBlocks * BlockEntries;
    QString entry;
    for (qsizetype i = result.m_size; i < m_size; ++i) {
        // Flags past the end of marked count as not marked.
        if (size_t(i) < marked.size() && marked[size_t(i)])
            continue;
        entry.truncate(0);
        AppendTo(entry, i);
        result.append(entry);
    }
    return result;
}

qsizetype CKeywordEntries::SharedBlocks(const CKeywordEntries& other) const
{
    std::unordered_set<const Block*> theirs;
    for (const auto& block : other.m_blocks)
        theirs.insert(block.get());
    // Blocks count as shared by identity, not by equal contents.
    return std::count_if(m_blocks.begin(), m_blocks.end(),
                         [&theirs](const auto& block) { return theirs.contains(block.get()); });
}

qsizetype CKeywordEntries::StorageBytes() const
{
    qsizetype bytes = 0;
    for (const auto& block : m_blocks)
        bytes += qsizetype(block->text.capacity() + block->ends.capacity() * sizeof(quint32));
    return bytes;
}

bool operator==(const CKeywordEntries& a, const CKeywordEntries& b)
{
    if (a.m_size != b.m_size)
        return false;
    for (qsizetype i = 0; i < a.m_blocks.size(); ++i) {
        // Pointer-equal blocks skip the content comparison. The loop relies on equal sizes meaning
        // equal block counts.
        if (a.m_blocks.at(i) != b.m_blocks.at(i) && !(*a.m_blocks.at(i) == *b.m_blocks.at(i)))
            return false;
    }
    return true;
}
