#include "FuzzInput.h"

#include "core/research/PageFeatureReaders.h"

// The feature readers of every engine on one input: each reads the whole page in one pass.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = FuzzText(data, size);
    research::ReadGoogleFeatures(page);
    research::ReadBingFeatures(page);
    research::ReadYahooFeatures(page);
    return 0;
}
