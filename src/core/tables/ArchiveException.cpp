/*
 * Turns the cause of an archive failure into the sentence shown to the user, naming the file by
 * its path.
 */
#include "core/tables/ArchiveException.h"

QString CArchiveException::Message(const QString& path) const
{
    const QString name = path.isEmpty() ? QStringLiteral("an unnamed file") : path;
    // Generic breaks out of the switch, so it shares the fallback text with any cause value
    // outside the listed ones.
    switch (m_cause) {
    case Cause::EndOfFile:
        return QStringLiteral("Attempted to access %1 past its end.").arg(name);
    case Cause::BadIndex:
        return QStringLiteral("%1 has a bad format.").arg(name);
    case Cause::BadClass:
        return QStringLiteral("%1 contained an unexpected object.").arg(name);
    case Cause::BadSchema:
        return QStringLiteral("%1 contains an incorrect schema.").arg(name);
    case Cause::Generic:
        break;
    }
    return QStringLiteral("An unknown error occurred while accessing %1.").arg(name);
}
