#pragma once

#include <QList>
#include <QTabWidget>

class CKelpieDoc;
class CKwListView;
class CProfile;
class IFrameUi;
class QMenu;

// The five keyword lists of the project, one tab each, "My Keyword List-A" to "-E".
class CKwListTabView : public QTabWidget
{
    Q_OBJECT
public:
    CKwListTabView(CKelpieDoc& document, CProfile& profile, IFrameUi& ui, QWidget* parent = nullptr);

    CKwListView* ListView(int index) const { return m_views.value(index); }
    // The view of the selected tab: the one the keyword commands act on.
    CKwListView* CurrentListView() const;
    void SetContextMenu(QMenu* menu);

Q_SIGNALS:
    void StateChanged();

private:
    QList<CKwListView*> m_views;
};
