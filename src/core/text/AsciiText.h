#pragma once

#include <QString>
#include <QStringView>

namespace text {

// The rules that fold A–Z only, as opposed to the all-scripts case-insensitive search, and the
// leading-number reader of C's atoi. Shared by tables, keyword lists, readers and the database.

inline char16_t FoldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

// A–Z folded to a–z, then code unit by code unit; a shorter text that is a prefix comes first.
int CompareAsciiNoCase(QStringView a, QStringView b);
bool EqualsAsciiNoCase(QStringView a, QStringView b);
// The text with A–Z folded to a–z.
QString FoldAsciiText(QStringView text);

// The leading decimal number after white space and a sign, as C's atoi reads it; 0 when there
// is none. Values past the 32-bit range stop at its bounds.
int LeadingInteger(QStringView text);
// The same in 64 bits, as C's atoll reads it: for counts that pass the 32-bit range.
qint64 LeadingInteger64(QStringView text);

} // namespace text
