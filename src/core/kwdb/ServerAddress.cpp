/*
 * Recognizes PostgreSQL connection URIs, splits them with libpq into host, port, database, user,
 * password and further options, and rebuilds a display form without the password.
 * ParseServerAddress stores each keyword it has no field for as key='value', with backslashes and
 * quotes escaped by QuotedOption. AddressWithoutPassword relies on that exact form: it strips the
 * quotes, undoes the escaping and percent-encodes the value into the query part.
 */
#include "core/kwdb/ServerAddress.h"

#include <QUrl>
#include <libpq-fe.h>
#include <memory>

namespace kwdb {

namespace {

struct OptionsFree
{
    // Lets unique_ptr release libpq's option array with the matching free call.
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

QString Encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Example: O'Brien becomes 'O\'Brien', with the backslash escaped first so the added ones are not
// doubled.
QString QuotedOption(const QString& value)
{
    QString quoted = value;
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + quoted + u'\'';
}

} // namespace

bool IsServerAddress(const QString& text)
{
    return text.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

bool ParseServerAddress(const QString& text, ServerAddress& address, QString* error)
{
    // Reset first so a failed parse leaves every field empty.
    address = ServerAddress();
    if (!IsServerAddress(text)) {
        if (error)
            *error = QStringLiteral("A server address starts with postgresql://.");
        return false;
    }
    char* message = nullptr;
    const QByteArray bytes = text.toUtf8();
    std::unique_ptr<PQconninfoOption, OptionsFree> options(PQconninfoParse(bytes.constData(), &message));
    if (!options) {
        if (error)
            *error =
                message ? QString::fromUtf8(message).trimmed() : QStringLiteral("Not a connection string.");
        // libpq allocates the message only on failure; PQfreemem accepts a null pointer.
        PQfreemem(message);
        return false;
    }
    // The array ends with an entry whose keyword is null; options absent from the address have no
    // value and are skipped.
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (!option->val)
            continue;
        const QString key = QString::fromUtf8(option->keyword);
        const QString value = QString::fromUtf8(option->val);
        if (key == QStringLiteral("host"))
            address.host = value;
        else if (key == QStringLiteral("port"))
            address.port = value;
        else if (key == QStringLiteral("dbname"))
            address.database = value;
        else if (key == QStringLiteral("user"))
            address.user = value;
        else if (key == QStringLiteral("password"))
            address.password = value;
        else
            address.options.append(key + u'=' + QuotedOption(value));
    }
    return true;
}

QString AddressWithoutPassword(const QString& text)
{
    // Text that is not a URI is returned unchanged.
    if (!IsServerAddress(text))
        return text;
    ServerAddress address;
    // An address libpq cannot read is never shown: it may hold a password in any place.
    if (!ParseServerAddress(text, address))
        return QStringLiteral("postgresql://(unreadable address)");
    QString shown = QStringLiteral("postgresql://");
    if (!address.user.isEmpty())
        shown += Encoded(address.user) + u'@';
    QStringList query;
    // A socket folder (or several hosts) goes into the query part, where a path is allowed.
    const bool plainHost = !address.host.contains(u'/') && !address.host.contains(u',');
    if (plainHost) {
        // An IPv6 literal is wrapped in brackets instead of encoded, so its colons are not read as
        // a port.
        shown += address.host.contains(u':') ? u'[' + address.host + u']' : Encoded(address.host);
        if (!address.port.isEmpty() && !address.port.contains(u','))
            shown += u':' + address.port;
    } else {
        query.append(QStringLiteral("host=") + Encoded(address.host));
    }
    // A comma-separated port list is sent to the query part, as a single port cannot hold it.
    if (!plainHost || address.port.contains(u','))
        if (!address.port.isEmpty())
            query.append(QStringLiteral("port=") + Encoded(address.port));
    // The database part is always written, so an address without one ends in "/".
    shown += u'/' + Encoded(address.database);
    for (const QString& option : address.options) {
        const qsizetype equals = option.indexOf(u'=');
        // Skips the "='" after the key and drops the closing quote that QuotedOption added.
        QString value = option.mid(equals + 2).chopped(1);
        value.replace(QStringLiteral("\\'"), QStringLiteral("'"));
        value.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        query.append(option.left(equals) + u'=' + Encoded(value));
    }
    if (!query.isEmpty())
        shown += u'?' + query.join(u'&');
    return shown;
}

} // namespace kwdb
