#pragma once

#include <QString>

// A failure met while reading an archive. Thrown only inside the archive reader and the Serialize
// functions it drives, and caught level by level by the objects being read.
class CArchiveException
{
public:
    enum class Cause
    {
        EndOfFile, // the data ends before the object does
        BadIndex,  // a reference number that was not yet assigned
        BadClass,  // a class that is not the expected one, or names no class
        BadSchema, // a schema number the class refuses
        Generic,   // anything else
    };

    explicit CArchiveException(Cause cause) : m_cause(cause) {}

    Cause GetCause() const { return m_cause; }
    // The user-facing text, with the file's path (or "an unnamed file") in it.
    QString Message(const QString& path) const;

private:
    Cause m_cause;
};
