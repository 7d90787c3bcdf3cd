/*
 * Follows every look-up the queue routes and records, for each case-folded keyword, the error of
 * each engine whose look-up failed. A later success of that engine removes its error, and the
 * keyword is dropped once no engine has one left. Changed is emitted on every failure, but on a
 * success only when an error was actually removed.
 */
#include "core/app/ResearchFailures.h"

#include "core/research/SearchResultTableData.h"
#include "core/web/LookupQueue.h"

CResearchFailures::CResearchFailures(CLookupQueue& queue, QObject* parent) : QObject(parent)
{
    connect(&queue, &CLookupQueue::LookupRouted, this, &CResearchFailures::OnRouted);
}

void CResearchFailures::OnRouted(const LookupResult& result)
{
    // Results whose type maps to no engine index are ignored.
    const int engine = CSearchResultTableData::EngineIndex(result.type);
    if (engine < 0)
        return;
    const QString key = result.term.toCaseFolded();
    if (result.ok) {
        auto found = m_failures.find(key);
        // A success with nothing recorded returns without Changed, so ordinary successful look-ups
        // emit no signal.
        if (found == m_failures.end() || !found->remove(engine))
            return;
        // Dropping the emptied keyword makes HasFailure false again.
        if (found->isEmpty())
            m_failures.erase(found);
    } else {
        // An empty error text is stored as "failed", because an empty value from Failure means no
        // failure.
        m_failures[key].insert(engine, result.text.isEmpty() ? QStringLiteral("failed") : result.text);
    }
    Q_EMIT Changed(result.term);
}

QString CResearchFailures::Failure(const QString& keyword, const QString& engine) const
{
    const int index = CSearchResultTableData::EngineIndex(engine);
    // An engine name with no index reads an index that is never stored, so it gives an empty
    // string.
    return m_failures.value(keyword.toCaseFolded()).value(index);
}

QString CResearchFailures::FailureText(const QString& keyword) const
{
    const QHash<int, QString> failures = m_failures.value(keyword.toCaseFolded());
    QStringList lines;
    // Walking indices from 0 keeps the lines in engine order, whatever order the hash holds them
    // in.
    for (int engine = 0; engine < CSearchResultTableData::kEngineCount; ++engine) {
        if (failures.contains(engine))
            lines.append(CSearchResultTableData::kEngineNames.at(engine) + QStringLiteral(": ") +
                         failures.value(engine));
    }
    return lines.join(u'\n');
}

bool CResearchFailures::HasFailure(const QString& keyword) const
{
    return m_failures.contains(keyword.toCaseFolded());
}
