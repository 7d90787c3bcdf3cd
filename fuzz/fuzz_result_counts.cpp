#include "FuzzInput.h"

#include "core/research/GoogleReader.h"
#include "core/research/ResultCount.h"
#include "core/research/YahooBingReaders.h"
#include "core/sitepop/SitePopReaders.h"

// The result-count readers of every engine, the described ones and those of every later page.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = FuzzText(data, size);
    NumberInCountText(page);
    for (const char* engine : {"Google", "Yahoo", "Bing"})
        ReadResultCount(QString::fromLatin1(engine), page);
    ParseGoogleResultCount(page);
    ParseBingLinkCount(page);
    ParseBlekkoLinkCount(page);
    ParseAltaVistaLinkCount(page);
    return 0;
}
