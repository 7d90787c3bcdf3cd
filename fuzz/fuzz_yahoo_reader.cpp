/*
 * Fuzzes the Yahoo result reader on the input read as UTF-8.
 */
#include "FuzzInput.h"

#include "core/research/YahooBingReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParseYahooResults(FuzzText(data, size));
    return 0;
}
