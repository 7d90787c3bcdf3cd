#include "FuzzInput.h"

#include "core/sitepop/RankIndex.h"

#include <QFile>
#include <QTemporaryDir>

// The Tranco and Common Crawl rank imports on a file of the input's bytes (after the first, which
// picks the list), then a look-up in the index it made.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    EnsureApplication();
    static QTemporaryDir dir;
    static CRankIndex index(dir.filePath(QStringLiteral("ranks.sqlite")));
    static const bool opened = index.Open();
    if (!opened)
        return 0;
    const QString path = dir.filePath(QStringLiteral("list"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data) + 1, qint64(size - 1));
    file.close();
    const CRankIndex::List list = data[0] % 2 ? CRankIndex::List::CommonCrawl : CRankIndex::List::Tranco;
    index.Import(list, path, QDate(2026, 1, 1));
    index.Lookup(QStringLiteral("www.example.co.uk"));
    return 0;
}
