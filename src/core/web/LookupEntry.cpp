/*
 * Builds and splits the text forms of a look-up: entries of URL, term and type joined by "::", and
 * job keys of term and type joined by "::::".
 */
#include "core/web/LookupEntry.h"

namespace web {

QString MakeLookupEntry(const QString& type, const QString& term, const QString& url)
{
    return url + QStringLiteral("::") + term + QStringLiteral("::") + type;
}

QString MakeLookupEntry(const LookupRequest& request)
{
    return MakeLookupEntry(request.type, request.term, request.url);
}

LookupRequest SplitLookupEntry(const QString& entry)
{
    const qsizetype first = entry.indexOf(QStringLiteral("::"));
    // With no "::", the whole entry is the URL and the term and type are empty.
    if (first < 0)
        return LookupRequest::ForType(QString(), QString(), entry);
    const QString rest = entry.mid(first + 2);
    const qsizetype second = rest.indexOf(QStringLiteral("::"));
    // With one "::" only, the URL comes before it, the term after it, and the type is empty.
    if (second < 0)
        return LookupRequest::ForType(QString(), rest, entry.left(first));
    return LookupRequest::ForType(rest.mid(second + 2), rest.left(second), entry.left(first));
}

QString MakeJobKey(const QString& term, const QString& type)
{
    // A key made of one part alone holds no "::::", so SplitJobKey gives both parts empty for it.
    if (term.isEmpty())
        return type;
    if (type.isEmpty())
        return term;
    return term + QStringLiteral("::::") + type;
}

void SplitJobKey(const QString& key, QString& term, QString& type)
{
    const qsizetype at = key.indexOf(QStringLiteral("::::"));
    term = at < 0 ? QString() : key.left(at);
    type = at < 0 ? QString() : key.mid(at + 4);
}

} // namespace web
