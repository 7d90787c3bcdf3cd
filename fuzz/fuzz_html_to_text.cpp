/*
 * Fuzzes HTML-to-text conversion and the tag, space and repeated-word helpers on one page.
 */
#include "FuzzInput.h"

#include "core/text/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString page = FuzzText(data, size);
    HtmlToText(page);
    StripTags(page);
    CollapseDoubleSpaces(page);
    HasRepeatedWord(page);
    return 0;
}
