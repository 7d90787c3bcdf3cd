#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

// Turns the body of a page into text block by block. The state is kept across blocks so that a
// character split between two blocks comes out whole.
class CBodyDecoder
{
public:
    // A Windows code page number; one the converter lacks is read as UTF-8.
    explicit CBodyDecoder(int codePage);

    QString Decode(QByteArrayView bytes);
    // What is left of an unfinished character at the end of the body.
    QString Finish();

private:
    QStringDecoder m_decoder;
};

// The code page a text declares ("charset=..."), 0 when it declares none.
int DeclaredCodePage(const QString& text);
// Bytes read in the system's legacy code page, as the charset search wants them.
QString LegacyText(QByteArrayView bytes);
// The host of an address: scheme removed, cut before the first "/".
QString HostOfUrl(const QString& url);
