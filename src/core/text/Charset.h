#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The Windows code page of the first character set declaration found in a text ("charset=UTF-8",
// "charset=ISO-8859-15" and so on, ignoring case), or 0 when none is recognised. The caller passes
// response headers, or page bytes read as Windows-1252.
int CodePageFromText(QStringView text);

// The converter name of a Windows code page (0 stands for Windows-1252), or empty for none.
QByteArray ConverterNameOf(int codePage);

// Converts bytes in a code page to text; a code page the converter does not know is read as
// UTF-8. False when the conversion fails. The whole byte array is converted, NUL bytes included.
bool DecodeBytes(int codePage, QByteArrayView bytes, QString& result);

// Converts UTF-8 bytes to text; invalid sequences become U+FFFD.
bool Utf8ToWide(QByteArrayView bytes, QString& result);
