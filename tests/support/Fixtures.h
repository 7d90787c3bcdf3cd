#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Paths and bytes of the files under tests/fixtures (realdata/ holds real pages and exports).
inline QString FixturePath(const QString& relative)
{
    return QStringLiteral(FERNBROOK_FIXTURES_DIR "/") + relative;
}

inline QByteArray FixtureBytes(const QString& relative)
{
    QFile file(FixturePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
