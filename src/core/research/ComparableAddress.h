#pragma once

#include <QString>

namespace research {

// A result's address in the form in which two results count as the same page: no scheme, the host
// in lower case without a leading "www.", no default port, no fragment, no trailing "/", and the
// query without tracking parameters ("utm_*", "gclid", "fbclid", "msclkid", ...; the others keep
// their order). "https://www.Shop.test/red/?utm_source=x#top" gives "shop.test/red". Empty for an
// empty or unreadable address.
QString ComparableAddress(const QString& url);

// The comparable host of an address or host in any form ("https://www.Shop.test/red" and
// "shop.test" both give "shop.test"; a port other than the default stays). Empty when unreadable.
QString ComparableHost(const QString& address);

// True when the comparable address lies on the comparable host or one of its subdomains.
bool IsOnHost(const QString& comparableAddress, const QString& comparableHost);

} // namespace research
