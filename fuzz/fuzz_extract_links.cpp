/*
 * Fuzzes link extraction, which fills one list of link texts and one of targets.
 */
#include "FuzzInput.h"

#include "core/text/Links.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList texts;
    QStringList targets;
    ExtractLinks(FuzzText(data, size), texts, targets);
    return 0;
}
