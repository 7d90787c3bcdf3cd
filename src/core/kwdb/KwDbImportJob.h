#pragma once

#include "core/kwdb/PlannerImport.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

class QThread;

// An import of planner exports that runs on a worker thread over a connection of its own to the
// database file, so that the window stays responsive. Progress comes back throttled (only when
// the percentage or the file changes) and the result once, both as queued signals; Cancel stops
// between files. The window's own connection must re-read the database when the job finished.
class CKwDbImportJob : public QObject
{
    Q_OBJECT
public:
    // profilePath: the settings file (the job reads the import limit through its own store).
    CKwDbImportJob(const QString& profilePath, const QString& databasePath, const QStringList& files,
                   QObject* parent = nullptr);
    ~CKwDbImportJob() override;

    void Start();
    void Cancel() { m_cancelled = true; }
    bool IsRunning() const { return m_running; }
    bool IsCancelled() const { return m_cancelled; }
    const QStringList& Files() const { return m_files; }

Q_SIGNALS:
    void Progress(int percent, const QString& file);
    // The database could not be opened: nothing was imported.
    void Finished(const FolderImport& result, bool opened);

private:
    class WorkerUi;
    void Run();

    QString m_profilePath;
    QString m_databasePath;
    QStringList m_files;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_cancelled{false};
    bool m_running = false;
};
