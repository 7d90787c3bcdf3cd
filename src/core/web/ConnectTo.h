#pragma once

#include <QStringList>

class CProfile;

namespace web {

// The connect-to map sends requests for a host and port to another host and port while the
// address, the Host header and everything built from the address keep the original names. It
// lets tests and demonstrations answer "www.google.com" from a local server.
//
// Entries are "HOST:PORT:CONNECT-HOST:CONNECT-PORT", as libcurl's CURLOPT_CONNECT_TO (an empty
// HOST or PORT matches any). They come from:
//   - the values of the profile section "Connect To" (any key names), e.g.
//       fernbrook-cli profile set "Connect To" 1 www.google.com:80:127.0.0.1:8080
//   - the environment variable FERNBROOK_CONNECT_TO, entries separated by ",", ";" or white
//     space, e.g. FERNBROOK_CONNECT_TO="www.google.com:80:127.0.0.1:8080,www.bing.com:80:127.0.0.1:8080"
// A matched host is never sent through a proxy.
QStringList ConnectToEntries(const CProfile& profile);

} // namespace web
