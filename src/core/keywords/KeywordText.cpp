#include "core/keywords/KeywordText.h"

#include "core/keywords/TwoCoreSort.h"

#include <algorithm>
#include <array>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unordered_map>

namespace keywords {

QStringList SplitText(QStringView text, QStringView delimiters)
{
    const CCharacterSet cuts(delimiters);
    QStringList pieces;
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (cuts.Contains(text[i])) {
            if (start >= 0)
                pieces.append(text.mid(start, i - start).toString());
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    if (start >= 0)
        pieces.append(text.mid(start).toString());
    return pieces;
}

int CountWords(QStringView entry)
{
    const qsizetype n = std::min(entry.size(), kExaminedLength);
    if (n == 0)
        return 0;
    int words = 1;
    for (qsizetype i = 1; i <= n - 2; ++i) {
        if (entry[i] == u' ' && entry[i + 1] != u' ')
            ++words;
    }
    return words;
}

bool WordCountMatches(int count, WordCountComparison comparison, int number)
{
    switch (comparison) {
    case WordCountComparison::LessThan:
        return count < number;
    case WordCountComparison::EqualTo:
        return count == number;
    case WordCountComparison::MoreThan:
        return count > number;
    }
    return false;
}

bool MatchesAtPosition(QStringView entry, QStringView term, TermPosition position)
{
    const qsizetype p = entry.indexOf(term);
    const qsizetype end = entry.size() - term.size();
    switch (position) {
    case TermPosition::AtStart:
        return p == 0;
    case TermPosition::AtEnd:
        return p >= 0 && p == end;
    case TermPosition::InMiddle:
        return p > 0 && p < end;
    case TermPosition::Anywhere:
        return p >= 0;
    case TermPosition::AtStartOrEnd:
        return p == 0 || (p >= 0 && p == end);
    }
    return false;
}

QString ToLowerCase(const QString& text)
{
    return text.toLower();
}

QString ToUpperCase(const QString& text)
{
    return text.toUpper();
}

namespace {

// The code points whose full folding is more than one code point (about a hundred, all below
// U+10000), with their folding, read once from ICU.
struct FoldExpansions
{
    FoldExpansions() : expands(0x10000, false)
    {
        for (UChar32 c = 0x80; c < 0x10000; ++c) {
            if (U_IS_SURROGATE(c))
                continue;
            const UChar source[1] = {UChar(c)};
            UChar folded[8];
            UErrorCode status = U_ZERO_ERROR;
            const int32_t length = u_strFoldCase(folded, 8, source, 1, U_FOLD_CASE_DEFAULT, &status);
            if (U_FAILURE(status) || length <= 1)
                continue;
            FoldedCodePoints points{{}, 0};
            for (int32_t k = 0; k < length && points.size < 3;) {
                UChar32 point;
                U16_NEXT(folded, k, length, point);
                points.points[points.size++] = char32_t(point);
            }
            if (points.size > 1) {
                expands[size_t(c)] = true;
                table.emplace(char32_t(c), points);
            }
        }
    }
    std::vector<bool> expands;
    std::unordered_map<char32_t, FoldedCodePoints> table;
};

const FoldExpansions& Expansions()
{
    static const FoldExpansions expansions;
    return expansions;
}

// The code point at i, which moves past it (a surrogate pair is one code point).
char32_t NextCodePoint(QStringView text, qsizetype& i)
{
    const char16_t c = text[i++].unicode();
    if (QChar::isHighSurrogate(c) && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i++].unicode());
    return c;
}

// Code points ranked as their UTF-16 units rank, so that folded texts compare as their units do.
char32_t UnitRank(char32_t c)
{
    if (c >= 0x10000)
        return 0xD800 + (c - 0x10000);
    return c >= 0xE000 ? c + 0x100000 : c;
}

// A text's code points, in UTF-16 or in valid UTF-8.
struct Utf16Source
{
    QStringView text;
    qsizetype i;
    bool More() const { return i < text.size(); }
    char32_t Next() { return NextCodePoint(text, i); }
};

struct Utf8Source
{
    const uchar* p;
    const uchar* end;
    bool More() const { return p < end; }
    char32_t Next() { return NextCodePointUtf8(p); }
};

// The folded code points of a text, one at a time.
template <typename Source> class CFoldedWalk
{
public:
    explicit CFoldedWalk(Source source) : m_source(source) {}
    bool Done() const { return m_at == m_folded.size && !m_source.More(); }
    char32_t Take()
    {
        if (m_at == m_folded.size) {
            m_folded = FullCaseFold(m_source.Next());
            m_at = 0;
        }
        return m_folded.points[m_at++];
    }

private:
    Source m_source;
    FoldedCodePoints m_folded{{}, 0};
    int m_at = 0;
};

// Compares the folded code points of two walks by their UTF-16 units.
template <typename WalkA, typename WalkB> int CompareWalks(WalkA& a, WalkB& b)
{
    while (!a.Done() && !b.Done()) {
        const char32_t ca = UnitRank(a.Take());
        const char32_t cb = UnitRank(b.Take());
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    const bool aDone = a.Done();
    const bool bDone = b.Done();
    return aDone == bDone ? 0 : (aDone ? -1 : 1);
}

} // namespace

FoldedCodePoints FullCaseFold(char32_t c)
{
    if (c < 0x80)
        return {{text::FoldAscii(char16_t(c)), 0, 0}, 1};
    if (c < 0x10000) {
        const FoldExpansions& expansions = Expansions();
        if (expansions.expands[size_t(c)])
            return expansions.table.at(c);
    }
    return {{QChar::toCaseFolded(c), 0, 0}, 1};
}

QString FoldCase(const QString& text)
{
    return FoldEachCharacter(text);
}

QString FoldEachCharacter(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const FoldedCodePoints points = FullCaseFold(NextCodePoint(text, i));
        for (int k = 0; k < points.size; ++k) {
            const char32_t c = points.points[k];
            if (QChar::requiresSurrogates(c)) {
                folded += QChar(QChar::highSurrogate(c));
                folded += QChar(QChar::lowSurrogate(c));
            } else {
                folded += QChar(char16_t(c));
            }
        }
    }
    return folded;
}

int CompareNoCase(QStringView a, QStringView b)
{
    // The ASCII stretch at the start, the whole text of most keywords, folds A-Z alone.
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    qsizetype start = 0;
    for (; start < n && (pa[start] | pb[start]) < 0x80; ++start) {
        if (pa[start] != pb[start]) {
            const char16_t ca = text::FoldAscii(pa[start]);
            const char16_t cb = text::FoldAscii(pb[start]);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
    }
    CFoldedWalk wa(Utf16Source{a, start});
    CFoldedWalk wb(Utf16Source{b, start});
    return CompareWalks(wa, wb);
}

namespace {

bool HasNonAscii(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
}

} // namespace

char32_t NextCodePointUtf8(const uchar*& p)
{
    const uchar lead = *p++;
    if (lead < 0x80)
        return lead;
    const int more = lead >= 0xF0 ? 3 : (lead >= 0xE0 ? 2 : 1);
    char32_t c = lead & (0x3F >> more);
    for (int k = 0; k < more; ++k)
        c = (c << 6) | (*p++ & 0x3F);
    return c;
}

int CompareNoCaseUtf8(QByteArrayView a, QByteArrayView b)
{
    const auto* pa = reinterpret_cast<const uchar*>(a.data());
    const auto* pb = reinterpret_cast<const uchar*>(b.data());
    const uchar* const endA = pa + a.size();
    const uchar* const endB = pb + b.size();
    // The ASCII stretch first, as CompareNoCase does.
    for (; pa < endA && pb < endB && (*pa | *pb) < 0x80; ++pa, ++pb) {
        if (*pa != *pb) {
            const char16_t ca = text::FoldAscii(*pa);
            const char16_t cb = text::FoldAscii(*pb);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
    }
    CFoldedWalk wa(Utf8Source{pa, endA});
    CFoldedWalk wb(Utf8Source{pb, endB});
    return CompareWalks(wa, wb);
}

bool EqualsNoCase(QStringView a, QStringView b)
{
    return CompareNoCase(a, b) == 0;
}

namespace {

// A sort key that settles most comparisons of a large sort without reaching the entries' text,
// which lies scattered over the heap: the first 24 units of the folded text, one byte each. A unit
// that folds to 0xFF or more becomes 0xFF and ends the key; a shorter text pads with zeros; both
// keep the order of CompareNoCase. Equal keys of texts held whole in their keys order by length; other equal
// keys fall back to comparing the texts.
struct NoCaseSortKey
{
    std::array<quint64, 3> units{};
    quint32 size = 0;
    quint32 index : 31;
    quint32 whole : 1;
};

constexpr qsizetype kKeyUnits = 24;

// The key of an entry in ASCII, or of an entry already folded beyond ASCII (FoldEachCharacter):
// the size is the folded size.
NoCaseSortKey MakeSortKey(QStringView entry, qsizetype index)
{
    NoCaseSortKey key;
    key.size = static_cast<quint32>(entry.size());
    key.index = static_cast<quint32>(index);
    bool whole = entry.size() <= kKeyUnits;
    const qsizetype n = std::min(entry.size(), kKeyUnits);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = entry[i].unicode();
        const char16_t folded = unit < 0x80 ? text::FoldAscii(unit) : unit;
        key.units[i / 8] |= quint64(std::min<char16_t>(folded, 0xFF)) << (56 - 8 * (i % 8));
        if (folded >= 0xFF) {
            // What follows an escaped unit says nothing about the order.
            whole = false;
            break;
        }
    }
    key.whole = whole ? 1 : 0;
    return key;
}

// -1, 0 or 1 as the keys' units compare.
int CompareUnits(const NoCaseSortKey& a, const NoCaseSortKey& b)
{
    for (size_t k = 0; k < a.units.size(); ++k) {
        if (a.units[k] != b.units[k])
            return a.units[k] < b.units[k] ? -1 : 1;
    }
    return 0;
}

// The entries' sort keys in CompareNoCase order, with what comparing them needs.
struct NoCaseOrder
{
    explicit NoCaseOrder(const QStringList& entries) : texts(entries)
    {
        Q_ASSERT(entries.size() < (qsizetype(1) << 31));
        keys.reserve(size_t(entries.size()));
        // Entries beyond ASCII are folded once here, not in every comparison that reaches their
        // text; A-Z of the others fold as they are compared. Folded texts compare by their units.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            PrefetchEntry(entries, i + kPrefetchDistance);
            const QString& entry = entries.at(i);
            if (HasNonAscii(entry)) {
                folded.resize(size_t(entries.size()));
                folded[size_t(i)] = FoldEachCharacter(entry);
                keys.push_back(MakeSortKey(folded[size_t(i)], i));
            } else {
                keys.push_back(MakeSortKey(entry, i));
            }
        }
    }

    QStringView TextOf(quint32 index) const
    {
        return index < folded.size() && !folded[index].isNull() ? QStringView(folded[index])
                                                                : QStringView(texts.at(index));
    }

    // Equal texts order by their place in the list, so the order is total: the same on any number
    // of threads, and the later of two case variants ends up last.
    bool Less(const NoCaseSortKey& a, const NoCaseSortKey& b) const
    {
        if (const int units = CompareUnits(a, b); units != 0)
            return units < 0;
        if (!a.whole || !b.whole) {
            const int order = text::CompareAsciiNoCase(TextOf(a.index), TextOf(b.index));
            if (order != 0)
                return order < 0;
        } else if (a.size != b.size) {
            return a.size < b.size;
        }
        return a.index < b.index;
    }

    // EqualsNoCase of the two entries, settled by their keys where they hold the whole text.
    bool Same(const NoCaseSortKey& a, const NoCaseSortKey& b) const
    {
        if (a.size != b.size || CompareUnits(a, b) != 0)
            return false;
        return (a.whole && b.whole) || text::CompareAsciiNoCase(TextOf(a.index), TextOf(b.index)) == 0;
    }

    void Sort(bool ascending)
    {
        if (ascending)
            SortOnTwoCores(keys,
                           [this](const NoCaseSortKey& a, const NoCaseSortKey& b) { return Less(a, b); });
        else
            SortOnTwoCores(keys,
                           [this](const NoCaseSortKey& a, const NoCaseSortKey& b) { return Less(b, a); });
    }

    const QStringList& texts;
    std::vector<NoCaseSortKey> keys;
    std::vector<QString> folded;
};

} // namespace

void SortNoCase(QStringList& entries, bool ascending)
{
    NoCaseOrder order(entries);
    order.Sort(ascending);
    QStringList sorted(entries.size());
    QString* out = sorted.data();
    for (const NoCaseSortKey& key : order.keys)
        *out++ = std::move(entries[key.index]);
    entries = std::move(sorted);
}

qsizetype SortAndRemoveCaseDuplicates(QStringList& entries)
{
    NoCaseOrder order(entries);
    order.Sort(true);
    // Of each group the entry that the sort placed last stays; the others are never moved.
    const std::vector<NoCaseSortKey>& keys = order.keys;
    std::vector<bool> dropped(keys.size(), false);
    qsizetype removed = 0;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        if (order.Same(keys[i], keys[i + 1])) {
            dropped[i] = true;
            ++removed;
        }
    }
    // Copied, not moved: the entries may be shared with an undo snapshot, and moving would copy
    // the whole list first.
    QStringList kept;
    kept.reserve(entries.size() - removed);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!dropped[i])
            kept.append(std::as_const(entries).at(keys[i].index));
    }
    entries = std::move(kept);
    return removed;
}

} // namespace keywords

CCharacterSet::CCharacterSet(QStringView characters) : m_members(0x10000, false)
{
    for (const QChar c : characters)
        m_members[c.unicode()] = true;
}

namespace keywords {

QString TrimCharacters(const QString& text, const CCharacterSet& set)
{
    qsizetype end = text.size();
    while (end > 0 && set.Contains(text[end - 1]))
        --end;
    qsizetype start = 0;
    while (start < end && set.Contains(text[start]))
        ++start;
    if (start == 0 && end == text.size())
        return text;
    return text.mid(start, end - start);
}

} // namespace keywords
