/*
 * Fuzzes reading a project file's headers through one archive reader, in order: the framework's
 * header first, then the product's own.
 */
#include "ArchiveInput.h"

#include "core/app/KelpieDoc.h"
#include "core/settings/Profile.h"

#include <QTemporaryDir>

// The project file: the framework header and the product header behind it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureApplication();
    // These are created once and kept for the whole run; each input gets a fresh document built on
    // them.
    static QTemporaryDir directory;
    static CProfile profile(directory.filePath(QStringLiteral("profile.ini")));
    CArchiveReportList reporter;
    CKelpieDoc doc(profile, reporter, CKelpieDoc::Lifecycle::Manual, directory.path());
    ReadFuzzArchive(data, size, [&](CArchiveReader& archive) {
        // The base class's version is named explicitly so that it reads first, before the
        // product's override.
        doc.CBrickyardDoc::ArchiveHeader(archive);
        doc.ArchiveHeader(archive);
    });
    return 0;
}
