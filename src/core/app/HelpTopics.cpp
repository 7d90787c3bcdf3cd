/*
 * Finds help fragments in one topics text by plain substring search and reads help resources
 * through QFile.
 */
#include "core/app/HelpTopics.h"

#include <QFile>

namespace app {

QString HelpTopicBody(const QString& topics, const QString& key, bool* found)
{
    const QString wanted = key.isEmpty() ? QStringLiteral("[[na]]") : key;
    // The key is searched exactly as given, so its first occurrence anywhere in the text wins,
    // even inside another block.
    const qsizetype at = topics.indexOf(wanted);
    if (found)
        *found = at >= 0;
    if (at < 0)
        return kHelpNotAvailable;
    const qsizetype start = at + wanted.size();
    // Without a later end marker, mid with -1 takes the rest of the text.
    const qsizetype end = topics.indexOf(QStringLiteral("[[end]]"), start);
    QStringView body = QStringView(topics).mid(start, end < 0 ? -1 : end - start);
    // Whitespace stops the trim. For example, "<!--\n<p>x</p>\n-->" keeps "\n<p>x</p>\n", because
    // only the comment marks at the very ends are cut.
    auto trimmed = [](QChar c) { return c == u'<' || c == u'>' || c == u'-' || c == u'!'; };
    while (!body.isEmpty() && trimmed(body.front()))
        body = body.mid(1);
    while (!body.isEmpty() && trimmed(body.back()))
        body.chop(1);
    return body.toString();
}

QString LoadHelpResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace app
