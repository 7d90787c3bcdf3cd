#include "ArchiveInput.h"

#include "core/keywords/UndoStringArray.h"

#include <array>

// The keyword lists file: five lists one after the other, as the project loads them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::array<CUndoStringArray, 5> lists;
    ReadFuzzArchive(data, size, [&](CArchiveReader& archive) {
        for (CUndoStringArray& list : lists) {
            ArchiveList(list, archive);
            list.SaveSnapshot();
        }
    });
    return 0;
}
