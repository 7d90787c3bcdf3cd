#include "core/app/KelpieDoc.h"
#include "core/app/SitePopLookups.h"
#include "core/app/Startup.h"
#include "core/research/SearchRoutes.h"
#include "core/settings/Profile.h"
#include "core/web/LookupQueue.h"
#include "gui/app/MainFrame.h"
#include "gui/app/MessageBoxReporter.h"
#include "gui/app/WidgetFrameUi.h"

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
    CLookupQueue queue(*profile);
    CSitePopLookups sitePop(*profile, queue, &document);
    RegisterSearchRoutes(queue, document.m_searchResults, [&document] { document.UpdateAllViews(nullptr); });

    CWidgetFrameUi ui(*profile);
    CMainFrame frame(*profile, document, queue, sitePop, ui, options);
    reporter.SetParent(&frame);
    ui.SetParent(&frame);
    frame.show();

    const QString reopen =
        options.m_fileToOpen.isEmpty() ? ProjectToReopen(*profile, options) : options.m_fileToOpen;
    if (!reopen.isEmpty())
        document.OpenDocument(reopen);
    return QApplication::exec();
}
