#include "app/MainFrame.h"
#include "app/Profile.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Fernbrook"));
    QApplication::setApplicationName(QStringLiteral("Fernbrook v3"));

    const QString profilePath = CProfile::PathFromArguments(QApplication::arguments());
    auto profile =
        profilePath.isEmpty() ? std::make_unique<CProfile>() : std::make_unique<CProfile>(profilePath);

    CMainFrame frame(*profile);
    frame.show();
    return QApplication::exec();
}
