/*
 * Tab widget with document-mode tabs along the top, each added view filling one tab.
 */
#include "gui/views/MultiTabView.h"

CMultiTabView::CMultiTabView(QWidget* parent) : QTabWidget(parent)
{
    setDocumentMode(true);
    setTabPosition(QTabWidget::North);
}

void CMultiTabView::AddTabView(QWidget* view, const QString& title, const QIcon& icon)
{
    addTab(view, icon, title);
}
