/*
 * Decodes page bodies with one QStringDecoder kept across calls: Latin-1 for code page 28591 and
 * UTF-8 for any other number.
 */
#include "web/BodyDecoder.h"

// Stand-ins until the shared charset helpers arrive.
CBodyDecoder::CBodyDecoder(int codePage)
    : m_decoder(codePage == 28591 ? QStringConverter::Latin1 : QStringConverter::Utf8)
{
}

QString CBodyDecoder::Decode(QByteArrayView bytes)
{
    return m_decoder.decode(bytes);
}

QString CBodyDecoder::Finish()
{
    return m_decoder.decode(QByteArrayView());
}

int DeclaredCodePage(const QString& text)
{
    return 0;
}

QString LegacyText(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes);
}

QString HostOfUrl(const QString& url)
{
    QString host = url;
    if (host.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive))
        host.remove(0, 7);
    else if (host.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        host.remove(0, 8);
    const qsizetype slash = host.indexOf(u'/');
    return slash >= 0 ? host.left(slash) : host;
}
