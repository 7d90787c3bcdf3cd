/*
 * Turns a user-given address into one the GUI can open, or into the message shown instead.
 * PrepareUrl trims it, writes spaces as "%20", then refuses it when IsAdClickThrough's
 * case-insensitive substring tests match.
 */
#include "core/text/OpenUrl.h"

namespace text {

bool IsAdClickThrough(const QString& url)
{
    const auto has = [&](const char* part) { return url.contains(QLatin1String(part), Qt::CaseInsensitive); };
    if (has("google") && (has("pagead/") || has("url?sa=")))
        return true;
    if (has("msn") && has("act2.aspx?"))
        return true;
    return has("yahoo") && has("overture.com/");
}

PreparedUrl PrepareUrl(const QString& url)
{
    PreparedUrl prepared;
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty()) {
        prepared.m_message = QStringLiteral("No URL Specified");
        return prepared;
    }
    QString address = trimmed;
    // Spaces become "%20" before the check, so the check sees the address as it would be opened.
    address.replace(u' ', QStringLiteral("%20"));
    if (IsAdClickThrough(address)) {
        prepared.m_message = QStringLiteral("Unable to open URL\nIt appears to be a PPC advertisement.");
        return prepared;
    }
    prepared.m_url = address;
    return prepared;
}

} // namespace text
