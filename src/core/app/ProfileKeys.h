#pragma once

#include <QString>

// The profile keys of fixed sections, with their kinds and defaults, in one table. Sections named
// at run time (hosts, lists, dialogs) are built by small functions beside the code that uses them.
struct ProfileIntKey
{
    QString section;
    QString key;
    int defaultValue;
};

struct ProfileTextKey
{
    QString section;
    QString key;
    QString defaultValue;
};

namespace ProfileKeys {

inline const QString kSettings = QStringLiteral("Settings");

// Application core
inline const ProfileIntKey RunCount{kSettings, QStringLiteral("Run Count"), 0};
inline const ProfileIntKey EnableAutoDocLoad{kSettings, QStringLiteral("Enable Auto DocLoad"), 1};
inline const ProfileIntKey AllowFullProjectBrowsing{kSettings, QStringLiteral("Allow Full Project Browsing"),
                                                    0};
inline const ProfileTextKey DataDirectory{kSettings, QStringLiteral("Data Directory"), QString()};
inline const ProfileTextKey CurrentProject{kSettings, QStringLiteral("Current project"), QString()};
inline const ProfileIntKey VisualTheme{kSettings, QStringLiteral("Visual Theme"), 0};
inline const ProfileIntKey OpenGoogleKwtInBrowser{kSettings, QStringLiteral("Open Google KWT in Browser"), 1};
inline const ProfileIntKey WebVisibilityRefreshMinutes{
    kSettings, QStringLiteral("Web Visibility Refresh (Minutes)"), 1440};
inline const ProfileTextKey ReportName{QStringLiteral("PDF Custom Text"), QStringLiteral("Report Name"),
                                       QStringLiteral("SEO Report")};
inline const ProfileTextKey CompanyName{QStringLiteral("PDF Custom Text"), QStringLiteral("Company Name"),
                                        QStringLiteral("My Company")};
inline const QString kRecentFileList = QStringLiteral("Recent File List");

// Web lookup engine

// Keyword manager

// Keyword database

// Text utilities and file dialogs
// One value per file extension: the folder last used + "*." + extension.
inline const QString kFilePathSection = QStringLiteral("File Path");

// List presentation

} // namespace ProfileKeys
