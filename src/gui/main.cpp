#include "core/app/KelpieDoc.h"
#include "gui/app/MainFrame.h"
#include "gui/app/MessageBoxReporter.h"
#include "core/settings/Profile.h"
#include "core/app/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Fernbrook"));
    QApplication::setApplicationName(QStringLiteral("Fernbrook v3"));

    QStringList arguments = QApplication::arguments().mid(1);
    const std::unique_ptr<CProfile> profile = CProfile::FromArguments(arguments);

    const StartupOptions options = ParseStartupOptions(arguments);
    CountRun(*profile);

    // The document loads the default project now and saves it when it goes.
    CMessageBoxReporter reporter;
    CKelpieDoc document(*profile, reporter);

    CMainFrame frame(*profile);
    reporter.SetParent(&frame);
    frame.show();

    const QString reopen =
        options.m_fileToOpen.isEmpty() ? ProjectToReopen(*profile, options) : options.m_fileToOpen;
    if (!reopen.isEmpty())
        document.OpenDocument(reopen);
    return QApplication::exec();
}
