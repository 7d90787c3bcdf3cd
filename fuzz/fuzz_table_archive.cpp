#include "ArchiveInput.h"

#include "core/tables/GenericTableData.h"
#include "core/tables/PivotedTableData.h"

// Byte 0 picks the plain or the pivoted table; the rest is the archive.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] & 1) {
        CPivotedTableData table;
        ReadFuzzArchive(data + 1, size - 1, [&](CArchiveReader& archive) { table.Serialize(archive); });
        table.CopyTableAsText(QString());
    } else {
        CGenericTableData table;
        ReadFuzzArchive(data + 1, size - 1, [&](CArchiveReader& archive) { table.Serialize(archive); });
        table.CopyTableAsText(QString());
    }
    return 0;
}
