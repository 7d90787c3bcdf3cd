/*
 * Fuzzes the Google readers of full results, basic results and the result count on one page.
 */
#include "FuzzInput.h"

#include "core/research/GoogleReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = FuzzText(data, size);
    ParseGoogleResults(page);
    ParseGoogleBasicResults(page);
    ParseGoogleResultCount(page);
    return 0;
}
