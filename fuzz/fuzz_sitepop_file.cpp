/*
 * Fuzzes reading stored site popularity data, then adds a site to whatever was read.
 */
#include "ArchiveInput.h"

#include "core/sitepop/SitePopData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSitePopData sites;
    ReadFuzzArchive(data, size, [&](CArchiveReader& archive) { sites.Serialize(archive); });
    sites.FindOrAddSite(QStringLiteral("example.com"));
    return 0;
}
