#pragma once

#include "FuzzInput.h"

#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveReporter.h"

#include <QBuffer>

// Runs read over the bytes as the archive file reader does: a failure that reaches the top is
// caught and reported.
template <typename Read> void ReadFuzzArchive(const uint8_t* data, size_t size, Read read)
{
    QByteArray bytes = FuzzBytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchiveReportList reporter;
    CArchiveReader archive(buffer, QStringLiteral("fuzz.bin"), reporter);
    try {
        read(archive);
    } catch (const CArchiveException& failure) {
        archive.Report(failure);
    }
}
