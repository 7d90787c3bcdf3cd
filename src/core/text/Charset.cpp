#include "core/text/Charset.h"
#include "core/text/TextDecoder.h"

namespace {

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
    {50220, "ISO-2022-JP"},
};

} // namespace

int CodePageFromText(QStringView text)
{
    for (const Declaration& declaration : kDeclarations) {
        if (text.contains(QLatin1StringView(declaration.text), Qt::CaseInsensitive))
            return declaration.codePage;
    }
    return 0;
}

QByteArray ConverterNameOf(int codePage)
{
    for (const ConverterName& known : kConverterNames) {
        if (known.codePage == codePage)
            return QByteArray(known.name);
    }
    if (codePage > 0)
        return "windows-" + QByteArray::number(codePage);
    return QByteArray();
}

bool DecodeBytes(int codePage, QByteArrayView bytes, QString& result)
{
    CTextDecoder decoder(codePage);
    QString text;
    if (!decoder.Decode(bytes, text) || !decoder.Finish(text))
        return false;
    text.squeeze();
    result = std::move(text);
    return true;
}

bool Utf8ToWide(QByteArrayView bytes, QString& result)
{
    return DecodeBytes(65001, bytes, result);
}
