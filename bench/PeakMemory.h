#pragma once

#include <QByteArray>
#include <QFile>
#include <functional>

// A field of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:"); 0 where it cannot be read.
inline qint64 StatusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The peak resident memory one run adds, in bytes (0 where the peak cannot be reset).
inline qint64 PeakGrowth(const std::function<void()>& run)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return 0;
    clear.close();
    const qint64 before = StatusKilobytes("VmRSS:");
    run();
    return qMax<qint64>(0, StatusKilobytes("VmHWM:") - before) * 1024;
}
