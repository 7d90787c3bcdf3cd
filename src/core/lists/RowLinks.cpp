#include "core/lists/RowLinks.h"

#include "core/tables/GenericTableData.h"

namespace lists {

namespace {

const QString kScheme = QStringLiteral("http://");

// A secure address must not get a second scheme in front.
bool HasScheme(const QString& address)
{
    // The scheme is searched anywhere in the text, case ignored, so one inside a longer text also
    // counts.
    return address.contains(kScheme, Qt::CaseInsensitive) ||
           address.contains(QStringLiteral("https://"), Qt::CaseInsensitive);
}

} // namespace

QStringList TableAddressColumns()
{
    return {QStringLiteral("Full URL"),  QStringLiteral("URL"),         QStringLiteral("Display URL"),
            QStringLiteral("Host Name"), QStringLiteral("Domain Name"), QStringLiteral("Domain"),
            QStringLiteral("Site"),      QStringLiteral("Host"),        QStringLiteral("IP"),
            QStringLiteral("IP Address")};
}

QStringList ListAddressColumns()
{
    return {QStringLiteral("URL"), QStringLiteral("Full URL"), QStringLiteral("Domain"),
            QStringLiteral("IP")};
}

QStringList KeywordColumns()
{
    return {QStringLiteral("Keywords"), QStringLiteral("Keyword"), QStringLiteral("Word"),
            QStringLiteral("Keyword Ideas"), QStringLiteral("Idee Keyword")};
}

QString TableRowAddress(const CGenericTableData& table, int row)
{
    QString address;
    for (const QString& column : TableAddressColumns()) {
        address = table.GetText(row, column);
        if (!address.isEmpty())
            break;
    }
    if (address.size() < 4)
        return QString();
    if (!HasScheme(address))
        address.prepend(kScheme);
    return address;
}

QString CompleteAddress(const QString& text)
{
    if (text.size() > 3 && !HasScheme(text))
        return kScheme + text;
    return text;
}

} // namespace lists
