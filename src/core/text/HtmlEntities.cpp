#include "core/text/HtmlEntities.h"

#include "core/text/NamedReferences.h"

namespace {

// Numeric references 128 to 159 name the characters of Windows-1252, as browsers read them; 0 where
// that code page has none.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool IsAsciiAlnum(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

int DigitValue(char16_t c, bool hex)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (hex && c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (hex && c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The character a numeric reference's digits stand for, or 0 when they name none.
char32_t NumericCharacter(QStringView digits, bool hex)
{
    if (digits.isEmpty() || digits.size() > 8)
        return 0;
    uint value = 0;
    for (const QChar c : digits) {
        const int digit = DigitValue(c.unicode(), hex);
        if (digit < 0)
            return 0;
        value = value * (hex ? 16 : 10) + uint(digit);
    }
    if (value == 0 || value > 0x10FFFF || QChar::isSurrogate(value))
        return 0;
    if (value >= 0x80 && value < 0xA0)
        return kWindows1252High[value - 0x80];
    // A no-break space reads as a space, as "&nbsp;" does.
    return value == 0xA0 ? U' ' : char32_t(value);
}

// The characters a reference stands for: one or two (the second 0 when there is one).
struct Decoded
{
    char32_t first = 0;
    char32_t second = 0;
};

// The length of the reference at text[at] ("&...;") and its characters; 0 when there is none. A
// name of the first HTML list may also end without ";" when no letter, digit or "=" follows (as
// browsers read attribute values: "&copy 2020", but not "?a=1&copy=2"). Only a bounded stretch
// after the "&" is looked at, so a run of unfinished references costs one look each.
qsizetype ReadReference(QStringView text, qsizetype at, Decoded& decoded)
{
    constexpr qsizetype kLongestName = 32;
    qsizetype i = at + 1;
    const bool numeric = i < text.size() && text[i] == u'#';
    bool hex = false;
    if (numeric) {
        ++i;
        hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
        if (hex)
            ++i;
    }
    const qsizetype start = i;
    while (i < text.size() && i - start <= kLongestName && IsAsciiAlnum(text[i].unicode()))
        ++i;
    if (i == start)
        return 0;
    const QStringView body = text.mid(start, i - start);
    const bool semicolon = i < text.size() && text[i] == u';';
    if (numeric) {
        decoded.first = semicolon ? NumericCharacter(body, hex) : 0;
        return decoded.first ? i + 1 - at : 0;
    }
    const text::NamedReference* named = text::FindNamedReference(body);
    if (!named)
        return 0;
    if (semicolon) {
        decoded = {named->first, named->second};
        return i + 1 - at;
    }
    if (!named->withoutSemicolon || (i < text.size() && text[i] == u'='))
        return 0;
    decoded = {named->first, named->second};
    return i - at;
}

void AppendCharacter(QString& out, char32_t character)
{
    if (QChar::requiresSurrogates(character)) {
        out += QChar(QChar::highSurrogate(character));
        out += QChar(QChar::lowSurrogate(character));
    } else {
        out += QChar(char16_t(character));
    }
}

} // namespace

namespace text {

void DecodeCharacterReferences(QString& text, QChar keptAmpersand)
{
    const bool hasKept = !keptAmpersand.isNull();
    qsizetype at = text.indexOf(u'&');
    if (at < 0 && !(hasKept && text.contains(keptAmpersand)))
        return;
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    for (; at >= 0; at = text.indexOf(u'&', at + 1)) {
        Decoded decoded;
        const qsizetype length = ReadReference(text, at, decoded);
        if (length == 0)
            continue;
        out += QStringView(text).mid(done, at - done);
        AppendCharacter(out, decoded.first);
        if (decoded.second)
            AppendCharacter(out, decoded.second);
        done = at + length;
        at = done - 1;
    }
    out += QStringView(text).mid(done);
    if (hasKept)
        out.replace(keptAmpersand, u'&');
    text = std::move(out);
}

} // namespace text
