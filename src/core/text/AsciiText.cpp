/*
 * Compares and folds text by A-Z case only, one UTF-16 unit at a time, and reads a leading decimal
 * integer that clamps at the type's limits instead of overflowing.
 */
#include "core/text/AsciiText.h"

#include <algorithm>
#include <limits>

namespace text {

int CompareAsciiNoCase(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = FoldAscii(pa[i]);
        const char16_t cb = FoldAscii(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // With equal folded prefixes, the shorter text comes first: ab against ABC gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualsAsciiNoCase(QStringView a, QStringView b)
{
    return a.size() == b.size() && CompareAsciiNoCase(a, b) == 0;
}

QString FoldAsciiText(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        folded[i] = QChar(FoldAscii(text[i].unicode()));
    return folded;
}

namespace {

// The leading number, stopping at max (at -max - 1 for negative numbers).
qint64 LeadingNumber(QStringView text, qint64 max)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // Unsigned, so that the magnitude of the most negative value fits; it stops growing at the limit.
    const quint64 limit = quint64(max) + (negative ? 1 : 0);
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        const quint64 digit = c - u'0';
        // value * 10 + digit stays within the limit exactly when value is at most (limit - digit)
        // / 10. Past that, the value sticks at the limit for every further digit.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    // Text without digits, such as empty text or a lone sign, gives 0. Leading spaces and one sign
    // are skipped, and the digits stop at the first other character, so -12ab gives -12.
    return negative ? qint64(0 - value) : qint64(value);
}

} // namespace

int LeadingInteger(QStringView text)
{
    return int(LeadingNumber(text, std::numeric_limits<int>::max()));
}

qint64 LeadingInteger64(QStringView text)
{
    return LeadingNumber(text, std::numeric_limits<qint64>::max());
}

} // namespace text
