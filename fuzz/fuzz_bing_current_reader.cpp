#include "FuzzInput.h"

#include "core/research/CurrentResultReaders.h"

// The reader of today's Bing markup on its own, not only where the described reader finds less.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadBingCurrentResults(FuzzText(data, size));
    return 0;
}
