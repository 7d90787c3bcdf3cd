#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace text {

// The Windows code page of the first character set declaration found in a text ("charset=UTF-8",
// "charset=ISO-8859-15" and so on, ignoring case); past that fixed table, the first "charset=" or
// "encoding=" name the converter library knows ("euc-kr" gives 51949). 0 when none is recognised.
// The caller passes response headers, or page bytes read as Windows-1252.
int CodePageFromText(QStringView text);

// The code page of a charset name the converter library knows ("Shift_JIS" gives 932); 0 for a
// name it does not know or one it cannot decode through a code page number.
int CodePageOfCharsetName(const QString& name);

// The code page the page's bytes declare (read as Windows-1252), or 0.
int DeclaredCodePage(QByteArrayView bytes);

// A page file as a browser reads it: by its byte-order mark, else its declared charset, else UTF-8.
bool DecodePage(QByteArrayView bytes, QString& page);

// UTF-8, unless a byte-order mark names another Unicode encoding (the mark is dropped).
QString DecodeUtf8OrMarked(QByteArrayView bytes);

// The converter name of a Windows code page (0 stands for Windows-1252), or empty for none.
QByteArray ConverterNameOf(int codePage);

// Converts bytes in a code page to text; a code page the converter does not know is read as
// UTF-8. False when the conversion fails. The whole byte array is converted, NUL bytes included.
bool DecodeBytes(int codePage, QByteArrayView bytes, QString& result);

// Converts UTF-8 bytes to text; invalid sequences become U+FFFD.
bool Utf8ToWide(QByteArrayView bytes, QString& result);

} // namespace text
