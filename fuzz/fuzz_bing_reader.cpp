/*
 * Fuzzes the Bing result-list reader and the Bing link-count reader on one page.
 */
#include "FuzzInput.h"

#include "core/research/YahooBingReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = FuzzText(data, size);
    ParseBingResults(page);
    ParseBingLinkCount(page);
    return 0;
}
