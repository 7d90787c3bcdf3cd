#pragma once

#include <QSplitter>

class CProfile;

// A splitter of two panes that remembers the size of its first pane: the height of the first row
// under "<name>-Row", key "Height", or the width of the first column under "<name>-Column", key
// "Width". Written when the splitter is destroyed.
class CBKSplitterWnd : public QSplitter
{
    Q_OBJECT
public:
    CBKSplitterWnd(CProfile& profile, Qt::Orientation orientation, QWidget* parent = nullptr);
    ~CBKSplitterWnd() override;

    // Sets the two section names; an empty name keeps nothing.
    void SetName(const QString& name);
    QString RowSection() const { return m_rowSection; }
    QString ColumnSection() const { return m_columnSection; }
    void SaveLayout();
    // The stored size (default 250 for a row, 235 for a column), applied once the splitter is
    // shown.
    void RestoreLayout();
    int FirstPaneSize() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool HasTwoRows() const { return orientation() == Qt::Vertical && count() == 2; }
    bool HasTwoColumns() const { return orientation() == Qt::Horizontal && count() == 2; }
    void ApplyFirstSize();

    CProfile& m_profile;
    QString m_rowSection;
    QString m_columnSection;
    int m_pending = -1;
};
