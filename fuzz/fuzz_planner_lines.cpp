/*
 * Fuzzes import-line splitting and heading recognition, the general delimited splitter with comma
 * and double quote, and CSV field quoting on one line.
 */
#include "FuzzInput.h"

#include "core/kwdb/DelimitedText.h"
#include "core/kwdb/PlannerImport.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString line = FuzzText(data, size);
    for (const QString& field : SplitImportLine(line))
        CanonicalHeading(field);
    QStringList fields;
    SplitDelimited(fields, line, u',', u'"');
    QString quoted = line;
    QuoteCsvField(quoted);
    return 0;
}
