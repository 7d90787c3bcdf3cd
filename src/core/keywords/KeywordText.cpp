#include "keywords/KeywordText.h"

#include <algorithm>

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

QString ToLowerAscii(QString text)
{
    // Find the first letter to change before writing, so an unchanged text is not copied.
    const auto first =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
    if (first == text.cend())
        return text;
    for (qsizetype i = first - text.cbegin(); i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            text[i] = QChar(char16_t(c + (u'a' - u'A')));
    }
    return text;
}

QString ToUpperAscii(QString text)
{
    const auto first =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; });
    if (first == text.cend())
        return text;
    for (qsizetype i = first - text.cbegin(); i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'a' && c <= u'z')
            text[i] = QChar(char16_t(c - (u'a' - u'A')));
    }
    return text;
}

int CompareNoCase(QStringView a, QStringView b)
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
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualsNoCase(QStringView a, QStringView b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

CCharacterSet::CCharacterSet(QStringView characters) : m_members(0x10000, false)
{
    for (const QChar c : characters)
        m_members[c.unicode()] = true;
}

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
