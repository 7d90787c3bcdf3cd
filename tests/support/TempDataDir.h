#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A fresh data directory for projects and databases, gone when the test ends.
class TempDataDir
{
public:
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes bytes to a file below the directory, creating folders on the way.
    QString write(const QString& relativePath, const QByteArray& bytes) const
    {
        const QString full = m_dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return full;
    }

private:
    QTemporaryDir m_dir;
};
