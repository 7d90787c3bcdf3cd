#pragma once

#include "core/tables/ArchiveReporter.h"

#include <QTextStream>

// Tells read failures of project and table files on standard error, one a line, and counts
// them: a command that met one fails.
class CliReporter : public IArchiveReporter
{
public:
    explicit CliReporter(QTextStream& err) : m_err(err) {}
    void Report(const QString& text) override
    {
        m_err << text << "\n";
        ++m_count;
    }
    int Count() const { return m_count; }

private:
    QTextStream& m_err;
    int m_count = 0;
};
