#include "ArchiveInput.h"

#include "core/research/SearchResultTableData.h"

// The stored search results: the table, then the tables derived from its stored pages.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSearchResultTableData results;
    ReadFuzzArchive(data, size, [&](CArchiveReader& archive) { results.Serialize(archive); });
    results.RebuildDerivedTables(results.GetPivot());
    return 0;
}
