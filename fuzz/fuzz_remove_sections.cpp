#include "FuzzInput.h"

#include "core/text/HtmlText.h"

#include <QStringList>

// The first line is the start marker, the second the end marker, the rest the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = FuzzText(data, size);
    const QStringList parts = input.split(u'\n');
    if (parts.size() < 3)
        return 0;
    QString text = input.mid(parts[0].size() + parts[1].size() + 2);
    QStringList between;
    ExtractAllBetween(text, between, parts[0], parts[1]);
    QString first;
    ExtractBetween(text, parts[0], parts[1], first);
    RemoveSections(text, parts[0], parts[1]);
    return 0;
}
