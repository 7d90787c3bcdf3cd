#pragma once

#include <QString>

namespace sitepop {

// The marks of the page link table ("Checked?"): whether a link of a tracked site's page points
// to another tracked site ("Y"), to an untracked page ("N"), to an advertisement ("P"), to a
// tracked site through an unusable target ("U"), or to a tracked site with a recorded error
// ("E [second word of the error]"). Links to another scheme or host get " [Ext]".

// True for targets that resolve to the page itself: "#" alone, or one holding a space, "(", ")",
// a quotation mark or an apostrophe, or a "mailto:" or "javascript:" link.
bool IsUnusableLinkTarget(const QString& target);

} // namespace sitepop

struct PageLinkFacts
{
    QString target;             // as written in the page
    bool tracked = false;       // the resolved address is a row of the site popularity table
    QString trackedError;       // the "Error" text of that row
    bool advertisement = false; // the resolved address is an advertisement click-through
    QString pageSitePart;       // scheme and host of the analysed page
    QString linkSitePart;       // scheme and host of the resolved address
};

namespace sitepop {

QString PageLinkMark(const PageLinkFacts& facts);

} // namespace sitepop
