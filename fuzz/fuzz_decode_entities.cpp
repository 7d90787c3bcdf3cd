/*
 * Fuzzes entity decoding with its flag set both ways, and character-reference decoding, each given
 * its own copy of the input.
 */
#include "FuzzInput.h"

#include "core/text/HtmlEntities.h"
#include "core/text/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = FuzzText(data, size);
    QString spaced = input;
    DecodeEntities(spaced, true);
    QString kept = input;
    DecodeEntities(kept, false);
    QString references = input;
    DecodeCharacterReferences(references, QChar(u'\x01'));
    return 0;
}
