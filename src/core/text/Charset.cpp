/*
 * Maps charset declarations and names to Windows code page numbers and turns bytes into text
 * through them. DecodePage reads a byte-order mark first; without one, DeclaredCodePage decodes
 * the bytes with code page 0 and hands the result to CodePageFromText. CodePageFromText tries the
 * fixed declaration table, then the named charset, which CodePageOfCharsetName resolves through
 * the converter library's aliases. ConverterNameOf goes the other way, from a number to a
 * converter name, and CodePageOfCharsetName relies on it to check that a candidate number leads
 * back to the same converter.
 */
#include "core/text/Charset.h"
#include "core/text/TextDecoder.h"

#include <QStringDecoder>
#include <optional>
#include <unicode/ucnv.h>

namespace {

// A literal matched anywhere in the text, ignoring case, and the code page it yields.
struct Declaration
{
    const char* text;
    int codePage;
};

// Longer names come before the names they start with ("ISO-8859-13" before "ISO-8859-1").
const Declaration kDeclarations[] = {
    {"charset=UTF-8", 65001},       {"encoding=\"UTF-8\"", 65001},  {"charset=us-ascii", 20127},
    {"charset=usascii", 20127},     {"charset=gb2312", 20936},      {"charset=ISO-8859-13", 28603},
    {"charset=ISO-8859-15", 28605}, {"charset=ISO-8859-1", 28591},  {"charset=ISO-8859-2", 28592},
    {"charset=ISO-8859-3", 28593},  {"charset=ISO-8859-4", 28594},  {"charset=ISO-8859-5", 28595},
    {"charset=ISO-8859-6", 28596},  {"charset=ISO-8859-7", 28597},  {"charset=ISO-8859-8", 28598},
    {"charset=ISO-8859-9", 28599},  {"charset=EUC-CN", 51936},      {"charset=hz-gb-2312", 52936},
    {"charset=x-cp50227", 50227},   {"charset=iso-2022-kr", 50225}, {"charset=x-iscii-de", 57002},
    {"charset=x-iscii-be", 57003},  {"charset=x-iscii-ta", 57004},  {"charset=x-iscii-te", 57005},
    {"charset=x-iscii-as", 57006},  {"charset=x-iscii-or", 57007},  {"charset=x-iscii-ka", 57008},
    {"charset=x-iscii-ma", 57009},  {"charset=x-iscii-gu", 57010},  {"charset=x-iscii-pa", 57011},
};

// The number-to-name pairs are read in table order: ConverterNameOf takes the first entry with a
// matching code page, and CodePageOfCharsetName the first entry with a matching converter.
struct ConverterName
{
    int codePage;
    const char* name;
};

// Code pages whose converter is not found under "windows-<n>".
const ConverterName kConverterNames[] = {
    {0, "windows-1252"},    {65001, "UTF-8"},       {20127, "US-ASCII"},    {20936, "GB2312"},
    {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},  {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},
    {28599, "ISO-8859-9"},  {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"}, {51936, "EUC-CN"},
    {52936, "HZ-GB-2312"},  {50227, "ISO-2022-CN"}, {50225, "ISO-2022-KR"}, {57002, "x-iscii-de"},
    {57003, "x-iscii-be"},  {57004, "x-iscii-ta"},  {57005, "x-iscii-te"},  {57006, "x-iscii-as"},
    {57007, "x-iscii-or"},  {57008, "x-iscii-ka"},  {57009, "x-iscii-ma"},  {57010, "x-iscii-gu"},
    {57011, "x-iscii-pa"},  {1200, "UTF-16LE"},     {1201, "UTF-16BE"},     {20866, "KOI8-R"},
    {21866, "KOI8-U"},      {932, "windows-31j"},   {949, "windows-949"},   {950, "windows-950"},
    {936, "windows-936"},   {54936, "GB18030"},     {51949, "EUC-KR"},      {20932, "EUC-JP"},
    {50220, "ISO-2022-JP"}, {951, "Big5-HKSCS"},
};

// ISO-8859 parts that Windows numbers no code page for keep the 28590 + part numbering.
constexpr int kIso8859Base = 28590;
// ISO-8859 parts 1 to 16 missing from the table are numbered by formula: part 10 gives 28600,
// whose converter name is "ISO-8859-10".
constexpr int kIso8859Parts = 16;

// The converter library's own name of a converter, or empty when it knows none by that name.
QByteArray CanonicalConverter(const QByteArray& name)
{
    UErrorCode error = U_ZERO_ERROR;
    // Alias index 0 is the library's canonical name; an error or a null result gives empty, which
    // callers read as an unknown name.
    const char* canonical = ucnv_getAlias(name.constData(), 0, &error);
    return U_SUCCESS(error) && canonical ? QByteArray(canonical) : QByteArray();
}

// The number at the end of an alias that starts with one of the prefixes, or 0.
int NumberAfter(const QByteArray& alias, std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes) {
        // The alias is lowered before the comparison, so the prefixes must be lower case.
        // "ibm-5348_P100-1997" with "ibm-" leaves "5348_P100-1997", which toInt refuses, so the
        // result is 0.
        if (alias.toLower().startsWith(prefix)) {
            bool ok = false;
            const int number = alias.mid(qstrlen(prefix)).toInt(&ok);
            if (ok && number > 0)
                return number;
        }
    }
    return 0;
}

// The declared name after the first "charset=" or XML "encoding=", without quotes.
QString DeclaredCharsetName(QStringView text)
{
    // "charset=" is tried before "encoding=", so a text holding both uses its charset. In
    // `encoding='euc-kr'?>` the quote is skipped and the name stops at the next quote, giving
    // "euc-kr".
    for (const QLatin1StringView key : {QLatin1StringView("charset="), QLatin1StringView("encoding=")}) {
        const qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        qsizetype i = at + key.size();
        while (i < text.size() && (text[i] == u'"' || text[i] == u'\'' || text[i] == u' '))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && (text[i].isLetterOrNumber() || QStringView(u"-_.:+").contains(text[i])) &&
               text[i].unicode() < 0x80)
            ++i;
        // An empty name, as in "charset=;", moves on to the next key rather than ending the
        // search.
        if (i > start)
            return text.mid(start, i - start).toString();
    }
    return QString();
}

} // namespace

namespace text {

int CodePageOfCharsetName(const QString& name)
{
    const QByteArray canonical = CanonicalConverter(name.trimmed().toLatin1());
    // Unknown and blank names both give 0 before any alias is looked at.
    if (name.trimmed().isEmpty() || canonical.isEmpty())
        return 0;
    // A number from the converter's aliases counts when it leads back to the same converter.
    const auto leadsBack = [&canonical](int codePage) {
        // Round trip: the number's converter name must resolve to the same canonical converter.
        return codePage > 0 && CanonicalConverter(ConverterNameOf(codePage)) == canonical;
    };
    UErrorCode error = U_ZERO_ERROR;
    const int aliases = ucnv_countAliases(canonical.constData(), &error);
    int fallback = 0;
    // A number that names another converter of the same script ("cp949" is IBM's form of the
    // Korean code page that pages mean by it): taken when nothing leads back.
    int sameNumber = 0;
    // The walk stops at the first error the library reports.
    for (int i = 0; U_SUCCESS(error) && i < aliases; ++i) {
        const QByteArray alias(ucnv_getAlias(canonical.constData(), quint16(i), &error));
        // A windows number that leads back wins outright, before any later alias is looked at; an
        // ISO-8859 part comes next.
        const int windows = NumberAfter(alias, {"windows-", "x-windows-"});
        if (leadsBack(windows))
            return windows;
        const int part = NumberAfter(alias, {"iso-8859-"});
        if (part > 0 && part <= kIso8859Parts && leadsBack(kIso8859Base + part))
            return kIso8859Base + part;
        const int other = NumberAfter(alias, {"cp", "ibm-"});
        // The first cp or ibm number that leads back is kept, but only if no windows or ISO number
        // turns up later.
        if (fallback == 0 && leadsBack(other))
            fallback = other;
        // Only "cp" aliases count here, and the number needs merely to name some known converter,
        // not this one.
        if (sameNumber == 0 && other > 0 && alias.toLower().startsWith("cp") &&
            !CanonicalConverter(ConverterNameOf(other)).isEmpty())
            sameNumber = other;
    }
    // Reached only when no alias led back; entry 0 is skipped, so this step never yields 0 as a
    // code page.
    for (const ConverterName& known : kConverterNames) {
        if (fallback == 0 && known.codePage > 0 && CanonicalConverter(known.name) == canonical)
            fallback = known.codePage;
    }
    return fallback != 0 ? fallback : sameNumber;
}

int CodePageFromText(QStringView text)
{
    // A plain containment test, so the first table row found anywhere in the text decides.
    for (const Declaration& declaration : kDeclarations) {
        if (text.contains(QLatin1StringView(declaration.text), Qt::CaseInsensitive))
            return declaration.codePage;
    }
    const QString name = DeclaredCharsetName(text);
    return name.isEmpty() ? 0 : CodePageOfCharsetName(name);
}

int DeclaredCodePage(QByteArrayView bytes)
{
    QString legacy;
    // A decoding failure reads as "no declaration".
    return DecodeBytes(0, bytes, legacy) ? CodePageFromText(legacy) : 0;
}

bool DecodePage(QByteArrayView bytes, QString& page)
{
    // A byte-order mark comes before any declaration, as browsers read pages.
    if (QStringConverter::encodingForData(bytes)) {
        // A marked file always succeeds here; the declared charset is not consulted.
        page = DecodeUtf8OrMarked(bytes);
        return true;
    }
    const int codePage = DeclaredCodePage(bytes);
    // No declaration, or one that is not recognised, means UTF-8 (65001).
    return DecodeBytes(codePage == 0 ? 65001 : codePage, bytes, page);
}

QString DecodeUtf8OrMarked(QByteArrayView bytes)
{
    const std::optional<QStringConverter::Encoding> mark = QStringConverter::encodingForData(bytes);
    // Without a mark, value_or falls back to UTF-8.
    QStringDecoder decoder(mark.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

QByteArray ConverterNameOf(int codePage)
{
    // Table entries override the formulas below: 949 gives "windows-949", 28600 gives
    // "ISO-8859-10", 1251 gives "windows-1251", and a negative number gives empty.
    for (const ConverterName& known : kConverterNames) {
        if (known.codePage == codePage)
            return QByteArray(known.name);
    }
    if (codePage > kIso8859Base && codePage <= kIso8859Base + kIso8859Parts)
        return "ISO-8859-" + QByteArray::number(codePage - kIso8859Base);
    if (codePage > 0)
        return "windows-" + QByteArray::number(codePage);
    return QByteArray();
}

bool DecodeBytes(int codePage, QByteArrayView bytes, QString& result)
{
    CTextDecoder decoder(codePage);
    QString text;
    // result is left untouched when either step fails.
    if (!decoder.Decode(bytes, text) || !decoder.Finish(text))
        return false;
    // Drops spare capacity before the text is moved into result.
    text.squeeze();
    result = std::move(text);
    return true;
}

bool Utf8ToWide(QByteArrayView bytes, QString& result)
{
    return DecodeBytes(65001, bytes, result);
}

} // namespace text
