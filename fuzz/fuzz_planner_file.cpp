#include "FuzzInput.h"

#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/PlannerImport.h"
#include "core/settings/Profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A whole export imported into a keyword database in a temporary folder (in memory when the
// machine has /dev/shm), emptied again after each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureApplication();
    static QTemporaryDir directory(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/fernbrook-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/fernbrook-fuzz-XXXXXX"));
    static CProfile profile(directory.filePath(QStringLiteral("profile.ini")));
    // Never destroyed: at exit Qt's SQL connection registry may be gone before it.
    static CKwDatabase* const db = [] {
        auto* created = new CKwDatabase(profile);
        if (!created->CreateDatabase(directory.filePath(QStringLiteral("fuzz.sqlite"))))
            abort();
        return created;
    }();
    const QString path = directory.filePath(QStringLiteral("export.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    QString errors;
    QString year;
    ImportCsvFile(*db, path, errors, year);
    db->DeleteAllKeywords();
    return 0;
}
