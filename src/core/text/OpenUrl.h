#pragma once

#include <QString>

// An address made ready for the browser, or the message that refuses it. The GUI hands the
// address to the desktop (QDesktopServices::openUrl); no command line is ever built from it.
struct PreparedUrl
{
    QString m_url;     // empty when refused
    QString m_message; // the message to show when refused
};

namespace text {

// Trims the text, writes spaces as "%20" and refuses empty texts and advertisement click-through
// addresses.
PreparedUrl PrepareUrl(const QString& url);

// Advertisement click-through addresses of Google, MSN and Yahoo.
bool IsAdClickThrough(const QString& url);

} // namespace text
