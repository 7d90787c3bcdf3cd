#include "gui/app/MainFrame.h"

#include <QStatusBar>

CMainFrame::CMainFrame(CProfile& profile, QWidget* parent) : QMainWindow(parent), m_profile(profile)
{
    setWindowTitle(QStringLiteral("Fernbrook"));
    statusBar();
    resize(1100, 750);
}
