#include "core/app/ApplicationContext.h"
#include "core/app/LookupSession.h"
#include "core/app/Startup.h"
#include "core/settings/Profile.h"
#include "gui/app/MainFrame.h"
#include "gui/app/MessageBoxReporter.h"
#include "gui/widgets/WidgetFrameUi.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Answered before the window system is asked for, so that it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("fernbrook %s\n", FERNBROOK_VERSION);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(FERNBROOK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.fernbrook.Fernbrook"));
    QApplication::setOrganizationName(QStringLiteral("Fernbrook"));
    QApplication::setApplicationName(QStringLiteral("Fernbrook v3"));

    QStringList arguments = QApplication::arguments().mid(1);
    const std::unique_ptr<CProfile> profile = CProfile::FromArguments(arguments);

    const StartupOptions options = app::ParseStartupOptions(arguments);
    app::CountRun(*profile);

    // The document loads the default project now and saves it when the context goes.
    CMessageBoxReporter reporter;
    CApplicationContext context(*profile, reporter);

    CWidgetFrameUi ui(context.Profile());
    CMainFrame frame(context, ui, options);
    reporter.SetParent(&frame);
    ui.SetParent(&frame);
    frame.show();
    // The lookup queue's 3-second tick runs for the whole session.
    context.Session().Start();

    const QString reopen =
        options.m_fileToOpen.isEmpty() ? app::ProjectToReopen(*profile, options) : options.m_fileToOpen;
    if (!reopen.isEmpty())
        context.Document().OpenDocument(reopen);
    return QApplication::exec();
}
