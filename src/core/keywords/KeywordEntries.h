#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

// Keyword entries kept compactly: their characters in blocks of a fixed number of entries, each
// block one buffer with the end offsets of its entries. An entry of Latin-1 characters takes one
// byte a character (others two) and four bytes for its end. Blocks are shared between copies and
// never changed while shared: a copy (an undo snapshot) costs nothing, and a copy that then gains
// entries still shares every block it had filled.
class CKeywordEntries
{
public:
    static constexpr qsizetype BlockEntries = 1024;

    CKeywordEntries() = default;
    // The entries of a list; blocks equal to those of previous are shared with it.
    static CKeywordEntries FromList(const QStringList& entries, const CKeywordEntries& previous);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    QString at(qsizetype i) const;
    // Appends the entry at i to out without a temporary string.
    void AppendTo(QString& out, qsizetype i) const;
    // The first characters of entry i, at most length of them: a long entry is not converted whole.
    QString StartAt(qsizetype i, qsizetype length) const;
    qsizetype LengthAt(qsizetype i) const;

    void append(QStringView entry);
    void append(const CKeywordEntries& other);
    void clear();
    QStringList ToList() const;
    // The entries not marked (one flag an entry, missing flags count as not marked). Blocks before
    // the first marked entry stay shared.
    CKeywordEntries WithoutMarked(const std::vector<bool>& marked) const;

    // How many of the blocks are shared with other; and the bytes the blocks hold.
    qsizetype SharedBlocks(const CKeywordEntries& other) const;
    qsizetype StorageBytes() const;

    friend bool operator==(const CKeywordEntries& a, const CKeywordEntries& b);

private:
    struct Block
    {
        std::vector<char> text;
        // Each entry's end in text; the top bit marks an entry stored as UTF-16 (aligned to two).
        std::vector<quint32> ends;
        bool operator==(const Block& other) const = default;
    };
    struct Span
    {
        const char* data;
        qsizetype bytes;
        bool wide;
    };
    Span SpanAt(qsizetype i) const;
    Block& WritableLastBlock();

    QList<std::shared_ptr<Block>> m_blocks;
    qsizetype m_size = 0;
};
