#pragma once

#include <QList>
#include <QString>

class CKelpieDoc;
class CLookupQueue;

namespace app {

// The competition look-up of a keyword as the frame runs it: queues the engines' look-ups
// ("all" or one engine) for the document's market region and, with makeCurrent, makes the keyword
// current (its row inserted at the top when new). Returns the number of queue entries added; 0
// without a document. currentRow receives the keyword's row when it became current, else -1; then
// the document tells ResultsChanged.
int ResearchKeyword(CKelpieDoc* document, CLookupQueue& queue, const QString& keyword,
                    const QString& engineChoice, bool force, bool makeCurrent, int* currentRow = nullptr);

// Whether choosing another region must first be confirmed: the project holds results (its first
// competition row has a keyword) and the region differs (case ignored, empty meaning the default).
bool RegionChangeNeedsQuestion(const CKelpieDoc& document, const QString& region);
inline const QString kRegionChangeQuestion = QStringLiteral(
    "The project already contains data for a different market region.\n\nAre you sure you want to change the "
    "market region?");
// The region as the selector and the status pane show it: empty counts as the default region.
QString EffectiveRegion(const CKelpieDoc& document);

// Removes the base keywords' rows from the competition table; when the current keyword goes, no
// keyword is current any more and its derived tables are emptied. Returns the rows removed. Both
// deletions tell ResultsChanged.
int DeleteBaseKeywords(CKelpieDoc& document, const QList<int>& rows);
// Empties the competition table and its derived tables.
void DeleteAllBaseKeywords(CKelpieDoc& document);
inline const QString kDeleteAllBaseKeywordsQuestion =
    QStringLiteral("Delete All Entries!\n\nYou can't undo this. Are you sure?");

} // namespace app
