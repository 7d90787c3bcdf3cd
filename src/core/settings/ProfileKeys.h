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
// The look-ups of the site services that no longer exist (PR, Alexa, Blekko, AltaVista): off, so
// that nothing is sent to hosts that do not answer.
inline const ProfileIntKey DeadServiceLookups{kSettings, QStringLiteral("Dead Service Lookups"), 0};
inline const ProfileTextKey ReportName{QStringLiteral("PDF Custom Text"), QStringLiteral("Report Name"),
                                       QStringLiteral("SEO Report")};
inline const ProfileTextKey CompanyName{QStringLiteral("PDF Custom Text"), QStringLiteral("Company Name"),
                                        QStringLiteral("My Company")};
inline const QString kRecentFileList = QStringLiteral("Recent File List");

// Web lookup engine
inline const ProfileIntKey HttpTimeout{kSettings, QStringLiteral("HTTP Timeout"), 180}; // seconds
inline const ProfileIntKey MaxSimulHttpConnections{kSettings, QStringLiteral("Max Simul Http Connections"),
                                                   4};
// Per host, in a section named after the host (seconds).
inline const QString kConnectionMinWait = QStringLiteral("Connection Min Wait");
inline const QString kConnectionMaxWait = QStringLiteral("Connection Max Wait");
inline constexpr int kConnectionMinWaitDefault = 5;
inline constexpr int kConnectionMaxWaitDefault = 20;
inline const QString kConnectTo = QStringLiteral("Connect To");
// How many pages a look-up fetches at most when the engine (or the SearXNG instance) gives fewer
// results per page than asked for.
inline const ProfileIntKey ResultPageLimit{kSettings, QStringLiteral("Result Page Limit"), 10};
// How long an engine's host is left alone after it answered with a block, captcha or consent page;
// doubled for each further block in a row.
inline const ProfileIntKey BlockedPauseMinutes{kSettings, QStringLiteral("Blocked Pause (Minutes)"), 30};
// The browser the look-ups present themselves as: engines answer an old or unknown one with pages
// that ask for a browser instead of results.
inline const ProfileTextKey UserAgent{
    kSettings, QStringLiteral("User Agent"),
    QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                   "Chrome/131.0.0.0 Safari/537.36")};

// Keyword manager
inline const ProfileIntKey KwCompareMode{kSettings, QStringLiteral("CompareMode"), 0};
inline const ProfileIntKey KwNumber{kSettings, QStringLiteral("Number"), 1};
inline const ProfileIntKey KwWordPosition{kSettings, QStringLiteral("Word Position"), 0};
inline const ProfileTextKey KwFind{kSettings, QStringLiteral("Find"), QString()};
inline const ProfileTextKey KwReplaceWith{kSettings, QStringLiteral("Replace With"), QString()};
inline const ProfileIntKey KwDuplicateChars{kSettings, QStringLiteral("Duplicate Chars"), 1};
inline const ProfileIntKey KwSwappedChars{kSettings, QStringLiteral("Swapped Chars"), 1};
inline const ProfileIntKey KwMissingChars{kSettings, QStringLiteral("Missing Chars"), 1};
inline const ProfileIntKey KwQwertyErrors{kSettings, QStringLiteral("Qwerty Errors"), 1};
inline const ProfileIntKey KwAddTabChar{kSettings, QStringLiteral("Add Tab Char"), 0};
inline const ProfileIntKey KwAddCrChar{kSettings, QStringLiteral("Add CR Char"), 0};
inline const ProfileIntKey KwAddLfChar{kSettings, QStringLiteral("Add LF Char"), 0};
inline const ProfileIntKey KwPreselectChar{kSettings, QStringLiteral("Preselect Char"), 3};
inline const ProfileIntKey KwCharPosition{kSettings, QStringLiteral("Char Position"), 3};
// The most entries a multiplying operation may leave in a list; it refuses before it starts.
inline const ProfileIntKey KwMultiplyLimit{kSettings, QStringLiteral("Multiply Limit"), 50000000};
// A keyword list import warns once about lines longer than this (they are kept).
inline const ProfileIntKey KwLengthWarning{kSettings, QStringLiteral("Keyword Length Warning"), 1000};

// Keyword database
inline const ProfileTextKey LastKeywordDatabase{kSettings, QStringLiteral("Last Keyword Database"),
                                                QString()};
// Imports are refused while the database holds more keywords than this.
inline const ProfileIntKey KeywordImportLimit{kSettings, QStringLiteral("Keyword Import Limit"), 20000};
inline const ProfileIntKey GoogleKwdSort{kSettings, QStringLiteral("Google KWD Sort"), 0};
inline const ProfileIntKey GoogleKwdSortDesc{kSettings, QStringLiteral("Google KWD Sort Desc"), 0};

// Text utilities and file dialogs
// One value per file extension: the folder last used + "*." + extension.
inline const QString kFilePathSection = QStringLiteral("File Path");

// List presentation

} // namespace ProfileKeys
