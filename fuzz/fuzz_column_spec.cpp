#include "FuzzInput.h"

#include "core/kwdb/KeywordQuery.h"
#include "core/kwdb/KwDbViewRules.h"
#include "core/lists/ColumnSpec.h"

#include <QStringList>

// The column specification parser, and the keyword view's rules over typed and stored texts: the
// column list, the query box, a sort text and cell texts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = FuzzText(data, size);
    const QList<ColumnToken> columns = lists::ParseColumnSpec(input);
    lists::BuildColumnSpec(columns, true);
    lists::ColumnNamesOf(input);
    lists::SplitColumnList(input);
    const QStringList parts = input.split(u'\n');
    AvailableKwDbColumnSpec(parts);
    const QString& first = parts.first();
    BuildKeywordSelect(KeywordQuery::FromFilterText(input, SortColumnFor(first), true));
    CompetitionBarText(first);
    for (const QString& part : parts)
        KwDbCellDisplayText(first, part);
    return 0;
}
