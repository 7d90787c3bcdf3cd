#include "core/kwdb/KwDbImportJob.h"

#include "core/kwdb/KwDatabase.h"
#include "core/kwdb/KwDbUi.h"
#include "core/settings/Profile.h"

#include <QMetaObject>
#include <QThread>

// The worker's side of the database UI: progress goes to the window as queued calls, questions
// are never asked (an import has none) and the error list travels in the result.
class CKwDbImportJob::WorkerUi : public IKwDbUi
{
public:
    explicit WorkerUi(CKwDbImportJob& job) : m_job(job) {}
    void SetProgressTitle(const QString& title) override
    {
        m_file = title;
        Report();
    }
    bool SetProgress(int percent) override
    {
        m_percent = percent;
        Report();
        return !m_job.m_cancelled;
    }

private:
    void Report()
    {
        if (m_percent == m_reportedPercent && m_file == m_reportedFile)
            return;
        m_reportedPercent = m_percent;
        m_reportedFile = m_file;
        QMetaObject::invokeMethod(
            &m_job,
            [job = &m_job, percent = m_percent, file = m_file] { Q_EMIT job->Progress(percent, file); },
            Qt::QueuedConnection);
    }

    CKwDbImportJob& m_job;
    QString m_file;
    int m_percent = 0;
    QString m_reportedFile;
    int m_reportedPercent = -1;
};

CKwDbImportJob::CKwDbImportJob(const QString& profilePath, const QString& databasePath,
                               const QStringList& files, QObject* parent)
    : QObject(parent), m_profilePath(profilePath), m_databasePath(databasePath), m_files(files)
{
}

CKwDbImportJob::~CKwDbImportJob()
{
    if (m_thread) {
        m_cancelled = true;
        m_thread->wait();
    }
}

void CKwDbImportJob::Start()
{
    if (m_thread)
        return;
    m_running = true;
    m_thread.reset(QThread::create([this] { Run(); }));
    m_thread->start();
}

void CKwDbImportJob::Run()
{
    // Everything the worker touches is made here: its own settings store and connection.
    CProfile profile(m_profilePath);
    WorkerUi ui(*this);
    CKwDatabase db(profile, &ui);
    const bool opened = db.OpenDatabase(m_databasePath);
    FolderImport result;
    if (opened)
        result = kwdb::ImportCsvFiles(db, m_files, false);
    db.CloseDatabase();
    QMetaObject::invokeMethod(
        this,
        [this, result = std::move(result), opened] {
            m_thread->wait();
            m_running = false;
            Q_EMIT Finished(result, opened);
        },
        Qt::QueuedConnection);
}
