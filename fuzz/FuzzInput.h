#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <utility>

// The core folders' namespaces: the targets call the readers whether or not they are qualified.
namespace text {
}
namespace tables {
}
namespace web {
}
namespace keywords {
}
namespace kwdb {
}
namespace research {
}
namespace sitepop {
}
namespace app {
}
using namespace text;
using namespace tables;
using namespace web;
using namespace keywords;
using namespace kwdb;
using namespace research;
using namespace sitepop;
using namespace app;

inline QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString FuzzText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input cut at its first NUL byte into two texts (the second empty when there is none).
inline std::pair<QString, QString> FuzzTextPair(const uint8_t* data, size_t size)
{
    const QString whole = FuzzText(data, size);
    const qsizetype cut = whole.indexOf(QChar(0));
    if (cut < 0)
        return {whole, QString()};
    return {whole.left(cut), whole.mid(cut + 1)};
}

// Qt's SQL drivers and resources need an application object.
inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "fernbrook-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}
