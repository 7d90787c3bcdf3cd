/*
 * Fuzzes the site popularity readers: page rank, Alexa data into its two outputs, the Blekko and
 * AltaVista link counts, and page keywords.
 */
#include "FuzzInput.h"

#include "core/sitepop/PageKeywords.h"
#include "core/sitepop/SitePopReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzText(data, size);
    ParsePageRank(text);
    qint64 links = 0;
    int rank = 0;
    ParseAlexaData(text, links, rank);
    ParseBlekkoLinkCount(text);
    ParseAltaVistaLinkCount(text);
    ExtractPageKeywords(text);
    return 0;
}
