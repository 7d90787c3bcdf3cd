/*
 * Turns a link command into a page word, then turns that word plus the build date into the full
 * address a link opens.
 */
#include "core/app/WebLinks.h"

#include "core/app/BuildDate.h"
#include "core/app/CommandId.h"

namespace app {

QString WebLinkUrl(const QString& pageWord)
{
    // The version parameter ends in the build date as MMddyyyy, so the address changes with the
    // build and not with the day of the run.
    const QString date = BuildDate().toString(QStringLiteral("MMddyyyy"));
    return QStringLiteral("https://www.example.org/fernbrook/link?app=fernbrook&page=") + pageWord +
           QStringLiteral("&source=desktop&partner=none&version=v3-") + date;
}

QString PageWordOfCommand(int command)
{
    switch (command) {
    case kCmdHomePage:
        return QStringLiteral("home");
    case kCmdExtras:
        return QStringLiteral("extras");
    case kCmdKnowledgeBase:
        return QStringLiteral("docs");
    case kCmdLogo:
        return QStringLiteral("update");
    case kCmdMoreTools:
        return QStringLiteral("tools");
    case kCmdShare:
        return QStringLiteral("share");
    case kCmdSocialPage:
        return QStringLiteral("social");
    case kCmdFollow:
        return QStringLiteral("follow");
    case kCmdNewsFeed:
        return QStringLiteral("feed");
    // An empty word for every command not listed above.
    default:
        return {};
    }
}

} // namespace app
