#include "core/keywords/DuplicateLines.h"

#include "core/keywords/CleanOperations.h"
#include "core/keywords/KeywordText.h"
#include "core/keywords/TwoCoreSort.h"

#include <QStringDecoder>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace keywords {

namespace {

// Lines start below 1 GiB: the top bit of a start tells whether the key holds the line whole.
constexpr qsizetype kMaxText = qsizetype(1) << 30;
constexpr quint32 kWhole = 1u << 31;
constexpr int kKeyUnits = 16;
constexpr qsizetype kBlockSize = 1 << 20;
constexpr qsizetype kLinesPerStep = 4096;

bool IsCut(char c)
{
    return c == '\r' || c == '\n';
}

bool IsTrimmed(char c)
{
    return c == ' ' || c == '\t' || IsCut(c);
}

// A line's sort key: its first 16 case-folded UTF-16 units, one byte each as the list's sort
// keys hold them (a unit of 0xFF or more becomes 0xFF and ends the key), and where it starts.
// Most comparisons end in the keys, without reaching the text.
struct LineKey
{
    std::array<quint32, 4> units{};
    quint32 start = 0; // with kWhole

    quint32 Start() const { return start & ~kWhole; }
    // All ASCII without NUL and within the key: equal keys are equal lines.
    bool Whole() const { return (start & kWhole) != 0; }
};

LineKey MakeLineKey(const char* text, qsizetype start, qsizetype size)
{
    LineKey key;
    const auto* p = reinterpret_cast<const uchar*>(text + start);
    const uchar* const end = p + size;
    bool whole = true;
    bool escaped = false;
    for (int i = 0; i < kKeyUnits && p < end && !escaped;) {
        const bool ascii = *p < 0x80;
        const FoldedCodePoints folded = FullCaseFold(NextCodePointUtf8(p));
        whole = whole && ascii && folded.points[0] != 0;
        for (int k = 0; k < folded.size && i < kKeyUnits && !escaped; ++k, ++i) {
            const char32_t unit = folded.points[k];
            key.units[size_t(i / 4)] |= quint32(std::min<char32_t>(unit, 0xFF)) << (24 - 8 * (i % 4));
            escaped = unit >= 0xFF;
        }
    }
    whole = whole && p == end;
    key.start = quint32(start) | (whole ? kWhole : 0);
    return key;
}

// Trims the line and collapses its runs of spaces as duplicate removal does to an entry, in
// place; returns its new length. Most lines need neither and are not decoded.
qsizetype CleanLine(char* line, qsizetype size, const CCharacterSet& trimmed)
{
    const std::string_view bytes(line, size_t(size));
    if (!IsTrimmed(bytes.front()) && !IsTrimmed(bytes.back()) && bytes.find("  ") == std::string_view::npos)
        return size;
    // A line may start with U+FEFF; only the text's first one is a byte order mark.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString entry = decoder.decode(QByteArrayView(line, size));
    const QByteArray cleaned = CollapseRuns(TrimCharacters(entry, trimmed), true).toUtf8();
    std::memcpy(line, cleaned.constData(), size_t(cleaned.size()));
    return cleaned.size();
}

// The lines' keys in CompareNoCase order; lines in the list's order come in their order.
struct LineOrder
{
    QByteArrayView Line(const LineKey& key) const { return LineFrom(text + key.Start()); }

    // The text from start to the end of its line.
    QByteArrayView LineFrom(const char* start) const
    {
        const auto* end = static_cast<const char*>(std::memchr(start, '\n', size_t(textEnd - start)));
        return QByteArrayView(start, end);
    }

    // 0 for lines EqualsNoCase takes as one.
    int Compare(const LineKey& a, const LineKey& b) const
    {
        for (size_t i = 0; i < a.units.size(); ++i) {
            if (a.units[i] != b.units[i])
                return a.units[i] < b.units[i] ? -1 : 1;
        }
        if (a.Whole() && b.Whole())
            return 0;
        return CompareLines(text + a.Start(), text + b.Start());
    }

    // CompareNoCaseUtf8 of the lines at a and b. Their ASCII stretch is compared up to the line
    // feeds, without first looking for where the lines end.
    int CompareLines(const char* a, const char* b) const
    {
        for (;; ++a, ++b) {
            const auto ca = uchar(*a);
            const auto cb = uchar(*b);
            if ((ca | cb) >= 0x80)
                break;
            if (ca == '\n' || cb == '\n')
                return ca == cb ? 0 : (ca == '\n' ? -1 : 1);
            if (ca != cb) {
                const char16_t fa = text::FoldAscii(ca);
                const char16_t fb = text::FoldAscii(cb);
                if (fa != fb)
                    return fa < fb ? -1 : 1;
            }
        }
        // The stretch so far was equal: the rest decides.
        return CompareNoCaseUtf8(LineFrom(a), LineFrom(b));
    }

    bool Less(const LineKey& a, const LineKey& b) const
    {
        const int order = Compare(a, b);
        return order != 0 ? order < 0 : a.Start() < b.Start();
    }

    const char* text;
    const char* textEnd;
};

qsizetype CountLines(const QByteArray& text)
{
    qsizetype lines = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        lines += !IsCut(text[i]) && (i == 0 || IsCut(text[i - 1]));
    return lines;
}

} // namespace

std::optional<LineDuplicateRemoval> WriteWithoutDuplicates(QByteArray& text, CKeywordProgress& progress,
                                                           const std::function<void(QByteArrayView)>& sink)
{
    if (text.size() >= kMaxText || !QByteArrayView(text).isValidUtf8())
        return std::nullopt;
    // As decoding the whole text does, a byte order mark at its start is dropped.
    const qsizetype first = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (!text.endsWith('\n'))
        text.append('\n');

    LineDuplicateRemoval result;
    std::vector<LineKey> keys;
    keys.reserve(size_t(CountLines(text)));
    {
        CProgressScope scope(progress, QStringLiteral("Trimming Entries..."));
        const CCharacterSet trimmed(QStringLiteral("\t\r\n "));
        char* data = text.data();
        const qsizetype size = text.size();
        for (qsizetype i = first; i < size;) {
            if (IsCut(data[i])) {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (!IsCut(data[end]))
                ++end;
            const qsizetype length = result.cancelled ? end - i : CleanLine(data + i, end - i, trimmed);
            data[i + length] = '\n';
            keys.push_back(MakeLineKey(data, i, length));
            if (keys.size() % kLinesPerStep == 0 && !result.cancelled && !progress.Step(PercentOf(i, size)))
                result.cancelled = true;
            i = end + 1;
        }
    }
    result.entries = qsizetype(keys.size());

    const LineOrder order{text.constData(), text.constData() + text.size()};
    if (!result.cancelled) {
        progress.BeginWait();
        SortOnTwoCores(keys, [&order](const LineKey& a, const LineKey& b) { return order.Less(a, b); });
        progress.EndWait();
    }
    // Of each group of equal lines the one the sort placed last stays.
    QByteArray block;
    block.reserve(kBlockSize);
    for (size_t k = 0; k < keys.size(); ++k) {
        if (!result.cancelled && k + 1 < keys.size() && order.Compare(keys[k], keys[k + 1]) == 0) {
            ++result.removed;
            continue;
        }
        const QByteArrayView line = order.Line(keys[k]);
        block.append(line.data(), line.size() + 1); // with its line feed
        if (block.size() >= kBlockSize) {
            sink(block);
            block.truncate(0);
        }
    }
    if (!block.isEmpty())
        sink(block);
    return result;
}

} // namespace keywords
