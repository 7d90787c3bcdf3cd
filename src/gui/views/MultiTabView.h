#pragma once

#include <QTabWidget>

// A view filled by a tab strip, each tab holding one view; the tab shown is remembered by the
// container's owner.
class CMultiTabView : public QTabWidget
{
    Q_OBJECT
public:
    explicit CMultiTabView(QWidget* parent = nullptr);
    void AddTabView(QWidget* view, const QString& title, const QIcon& icon = QIcon());
};
