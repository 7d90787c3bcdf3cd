#include "core/web/LookupEntry.h"

QString MakeLookupEntry(const QString& type, const QString& term, const QString& url)
{
    return url + QStringLiteral("::") + term + QStringLiteral("::") + type;
}

LookupEntry SplitLookupEntry(const QString& entry)
{
    LookupEntry parts;
    const qsizetype first = entry.indexOf(QStringLiteral("::"));
    if (first < 0) {
        parts.url = entry;
        return parts;
    }
    parts.url = entry.left(first);
    const QString rest = entry.mid(first + 2);
    const qsizetype second = rest.indexOf(QStringLiteral("::"));
    if (second < 0) {
        parts.term = rest;
        return parts;
    }
    parts.term = rest.left(second);
    parts.type = rest.mid(second + 2);
    return parts;
}

QString MakeJobKey(const QString& term, const QString& type)
{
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
