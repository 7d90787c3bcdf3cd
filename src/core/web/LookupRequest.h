#pragma once

#include <QString>

// One look-up waiting in the queue: the page to fetch, what it is about (a keyword, a site or a
// page address), the type that selects its reader, and how it is fetched.
struct LookupRequest
{
    QString url;
    QString term;
    QString type;
    bool waitForHost = true;     // keep the host's randomised wait since its last fetch
    bool followRedirects = true; // a redirect answer is followed instead of ending the fetch

    // The flags as the type names them: "_NOHCW" skips the host's wait, "_NOREDIR" refuses
    // redirects.
    static LookupRequest ForType(const QString& type, const QString& term, const QString& url);

    // The key of the duplicate rule: two requests are the same look-up when their addresses, terms
    // and types are equal without regard to case and their flags agree.
    QString DuplicateKey() const;
};
