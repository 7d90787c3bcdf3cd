#pragma once

#include "core/history/HistoryStore.h"
#include "core/research/SearchRoutes.h"

#include <QDateTime>
#include <QList>
#include <functional>

class CKelpieDoc;

namespace app {

// The file of a project's history in its directory.
inline const QString kHistoryFile = CHistoryStore::FileName();

// The pages the project holds now as snapshots, dated by their "Lookup At" times, in time order;
// an engine whose last look-up was blocked adds a blocked snapshot at its "Blocked At".
QList<HistorySnapshot> SnapshotsOfPages(const CKelpieDoc& document);

} // namespace app

// The history of the open project: the store beside its project file, followed from project to
// project, and the snapshot of every finished look-up appended to it.
class CProjectHistory
{
public:
    CProjectHistory(CKelpieDoc& document, std::function<QDateTime()> now);

    // The store of the open project, opened when needed; a history that did not exist yet starts
    // from the pages the project holds. Null when there is no project directory or the file cannot
    // be opened.
    CHistoryStore* Store();
    // For a project just read: starts its history from its pages when it holds look-ups and has
    // no history yet (a project without look-ups gets no file).
    void StartFromPages();
    // Appends what a look-up came to, dated now.
    void Append(const research::SearchOutcome& outcome);

private:
    // The history file of the open project; empty without a project directory.
    QString FilePath() const;
    CHistoryStore* Open(const research::SearchOutcome* arriving);

    CKelpieDoc& m_document;
    std::function<QDateTime()> m_now;
    CHistoryStore m_store;
};
