/*
 * Turns the facts gathered about one link into its "Checked?" text. Untracked links get "P" or
 * "N", tracked ones "U" or "Y", and a recorded error overrides both; " [Ext]" is appended last for
 * any of them.
 */
#include "core/sitepop/PageLinkMarks.h"

#include <QStringList>

namespace sitepop {

bool IsUnusableLinkTarget(const QString& target)
{
    if (target == QStringLiteral("#"))
        return true;
    for (const QChar c : {u' ', u'(', u')', u'"', u'\''}) {
        if (target.contains(c))
            return true;
    }
    return target.contains(QStringLiteral("mailto:"), Qt::CaseInsensitive) ||
           target.contains(QStringLiteral("javascript:"), Qt::CaseInsensitive);
}

QString PageLinkMark(const PageLinkFacts& facts)
{
    QString mark;
    if (!facts.tracked) {
        mark = facts.advertisement ? QStringLiteral("P") : QStringLiteral("N");
    } else {
        mark = IsUnusableLinkTarget(facts.target) ? QStringLiteral("U") : QStringLiteral("Y");
        // A one-word error keeps "Y" or "U"; an error such as "Timeout 504" gives "E [504]".
        const QStringList words = facts.trackedError.split(u' ', Qt::SkipEmptyParts);
        if (words.size() > 1)
            mark = QStringLiteral("E [%1]").arg(words.at(1));
    }
    if (facts.linkSitePart.compare(facts.pageSitePart, Qt::CaseInsensitive) != 0)
        mark += QStringLiteral(" [Ext]");
    return mark;
}

} // namespace sitepop
