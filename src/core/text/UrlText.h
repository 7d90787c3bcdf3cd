#pragma once

#include <QString>
#include <QStringView>

namespace text {

// The small URL rewrites of the look-ups. "Ignoring case" here folds letters of all scripts; a URL
// starts with a scheme when its first "http://" is at index 0, or, with no "http://" anywhere,
// its first "https://" is.

// The text encoded for a query value: letters, digits and "$&+,./:;=?@-_!*()'%" stay, every other
// character becomes its UTF-8 bytes as %XX (so an already encoded text is not encoded again).
QString UrlEncode(QStringView text);

// The text as one query value of a search: spaces become "+", letters, digits and "-._~" stay, and
// every other character becomes its UTF-8 bytes as %XX ("at&t" gives "at%26t").
QString EncodeQueryValue(QStringView text);

// Reduces a URL to its host: the scheme is removed and the path cut ("a.test:8080" keeps its port).
void HostOf(QString& url);

// The address with "http://" in front when it names no scheme anywhere.
QString WithScheme(const QString& address);

// Puts "http://" in front when the URL names no scheme anywhere, then removes one trailing "/".
void NormaliseSiteUrl(QString& url);
// Whether a host belongs to a site: the same host, or one below it ("www.a.test" of "a.test");
// case ignored.
bool HostOfSite(const QString& host, const QString& site);

// Reduces a URL to scheme and host; false (URL unchanged) when it does not start with a scheme.
bool CutToSchemeAndHost(QString& url);

// Removes the last "/" and what follows; false (URL unchanged) when that slash is part of the
// scheme's double slash or there is none.
bool CutLastSegment(QString& url);

// Resolves a link found on the page at base; the result replaces base. Query and fragment of the
// link are dropped; links to other hosts are taken as they are, a protocol-relative one ("//host/x")
// with the scheme of base ("http:" when base has none); links holding a space, "(", ")",
// ":" or a quote leave base unchanged. False when the link is empty or cannot be resolved; base
// is then not meaningful.
bool MakeAbsoluteUrl(QStringView link, QString& base);

} // namespace text
