/*
 * Fuzzes the Searx answer test, result reader and result-count reader on one page.
 */
#include "FuzzInput.h"

#include "core/research/SearchSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = FuzzText(data, size);
    IsSearxAnswer(page);
    ReadSearxResults(page);
    ReadSearxResultCount(page);
    return 0;
}
