#include "TempProfile.h"
#include "gui/app/MainFrame.h"

#include <QStatusBar>
#include <QtTest>

class MainFrameTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensTitledWithStatusBar()
    {
        TempProfile temp;
        CMainFrame frame(temp.profile());
        frame.show();
        QCOMPARE(frame.windowTitle(), QStringLiteral("Fernbrook"));
        QVERIFY(frame.statusBar()->currentMessage().isEmpty());
    }
};

QTEST_MAIN(MainFrameTest)
#include "tst_mainframe.moc"
