#pragma once

#include <QMainWindow>

class CProfile;

// The main window. For now a titled frame with a status bar; the command bar, task list, views
// and help pane attach here.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrame(CProfile& profile, QWidget* parent = nullptr);

private:
    CProfile& m_profile;
};
