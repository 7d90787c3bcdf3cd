#pragma once

#include "core/lists/ListColors.h"

#include <QAbstractListModel>

class CSearchResultTableData;
class CResearchFailures;

// The base keyword list: the "Keyword" column of the competition table, one row per researched
// keyword. The table stays the document's; Reload after it changed.
class CBaseKeywordModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit CBaseKeywordModel(const CSearchResultTableData& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Reload();
    // The row colours of the list (odd, even; shaded by the theme's palette when they are the
    // defaults); rows with a problem keep their own text colour.
    void SetColors(const ListColors& colors);
    // Failed and blocked look-ups show on their keyword's row: a mark, the colour and the errors
    // as tooltip.
    void SetFailures(const CResearchFailures* failures) { m_failures = failures; }
    void RedrawKeyword(const QString& keyword);
    // The row of a keyword (case ignored), or -1.
    int FindKeyword(const QString& keyword) const;
    // The failed ("Google: error") and blocked ("Yahoo: blocked") look-ups of a row's keyword;
    // empty when all went well.
    QString ProblemText(int row) const;

private:
    ColorPair RowColorsOf(int row) const;

    const CSearchResultTableData& m_table;
    int m_rows = 0;
    const CResearchFailures* m_failures = nullptr; // the count the views know, until the next Reload
    ListColors m_colors;
};
