#include "core/web/LookupRequest.h"

LookupRequest LookupRequest::ForType(const QString& type, const QString& term, const QString& url)
{
    LookupRequest request;
    request.url = url;
    request.term = term;
    request.type = type;
    request.waitForHost = !type.contains(QStringLiteral("_NOHCW"));
    request.followRedirects = !type.contains(QStringLiteral("_NOREDIR"));
    return request;
}

QString LookupRequest::DuplicateKey() const
{
    // The parts are kept apart by a character no address, term or type holds.
    const QChar separator(0);
    return QString(url + separator + term + separator + type + separator + QChar(waitForHost ? u'w' : u'-') +
                   QChar(followRedirects ? u'r' : u'-'))
        .toCaseFolded();
}
