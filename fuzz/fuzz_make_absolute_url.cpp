/*
 * Fuzzes the URL helpers: the link is resolved against the base, host, site and scheme trimming
 * run on separate copies of the base, and then the link is encoded.
 */
#include "FuzzInput.h"

#include "core/text/UrlText.h"

// The link, a NUL, then the base address.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto [link, base] = FuzzTextPair(data, size);
    QString absolute = base;
    MakeAbsoluteUrl(link, absolute);
    QString host = base;
    HostOf(host);
    QString site = base;
    NormaliseSiteUrl(site);
    QString cut = base;
    CutToSchemeAndHost(cut);
    CutLastSegment(cut);
    UrlEncode(link);
    EncodeQueryValue(link);
    WithScheme(link);
    return 0;
}
