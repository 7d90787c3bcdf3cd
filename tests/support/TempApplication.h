#pragma once

#include "TempDataDir.h"
#include "TempProfile.h"
#include "core/app/ApplicationContext.h"
#include "core/tables/ArchiveReporter.h"

#include <QStringList>

// The application context as the command line builds it, on a temporary profile and data
// directory, with a queue that ticks every few milliseconds. Nothing is loaded or saved unless
// the test does it. Reports of file failures are kept for the test to read.
class TempApplication : public IArchiveReporter
{
public:
    TempApplication() : m_context(m_temp.profile(), *this, Options(m_data.path())) {}

    CApplicationContext& context() { return m_context; }
    CProfile& profile() { return m_temp.profile(); }
    const TempDataDir& data() const { return m_data; }
    const QStringList& reports() const { return m_reports; }

    void Report(const QString& text) override { m_reports.append(text); }

private:
    static ApplicationOptions Options(const QString& dataDirectory)
    {
        ApplicationOptions options;
        options.lifecycle = CKelpieDoc::Lifecycle::Manual;
        options.dataDirectory = dataDirectory + QStringLiteral("/");
        options.timing.tickMs = 5;
        return options;
    }

    TempProfile m_temp;
    TempDataDir m_data;
    QStringList m_reports;
    CApplicationContext m_context;
};
