#pragma once

#include "gui/lists/XTListViewEx.h"

class CKelpieDoc;

// The phrases of the selected site's own page, one row per stored line ("012*Red Shoes") with
// its count and phrase, in the order of the document's page keyword list.
class CPageKeywordsView : public CXTListViewEx
{
    Q_OBJECT
public:
    CPageKeywordsView(CProfile& profile, CKelpieDoc& document, QWidget* parent = nullptr);

    QString GetCellText(int row, int column, const QString& columnName) const override;
    QVariant GetCellValue(int row, int column, const QString& columnName) const override;
    int GetRowCount() const override;

private:
    const QStringList& m_lines;
};
