#pragma once

#include "core/tables/ArchiveReporter.h"

#include <QTextStream>

// Tells read failures of project and table files on standard error, one a line.
class CliReporter : public IArchiveReporter
{
public:
    explicit CliReporter(QTextStream& err) : m_err(err) {}
    void Report(const QString& text) override { m_err << text << "\n"; }

private:
    QTextStream& m_err;
};
