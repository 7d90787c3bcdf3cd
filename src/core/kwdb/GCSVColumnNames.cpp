/*
 * Reads a CSV table of column headings, one column per canonical heading, and answers whether a
 * heading names a given canonical heading. Load fills the table once from the resource and
 * afterwards returns the cached group count, so Matches can call it on every use. LoadFromText
 * always rebuilds from scratch. Headings are compared only up to and including their first colon,
 * trimmed, and without regard to case.
 */
#include "core/kwdb/GCSVColumnNames.h"

#include "core/kwdb/DelimitedText.h"
#include "core/text/Charset.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Cut after the first ":" (the colon stays) and trimmed.
QString CutAtColon(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    return (colon >= 0 ? text.left(colon + 1) : text).trimmed();
}

} // namespace

int CGCSVColumnNames::Load()
{
    // An empty table is read again on the next call. That happens after a failed open or a text
    // with no lines.
    if (!m_groups.isEmpty())
        return int(m_groups.size());
    QFile file(ResourcePath());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return LoadFromText(text::DecodeUtf8OrMarked(file.readAll()));
}

int CGCSVColumnNames::LoadFromText(const QString& text)
{
    m_groups.clear();
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    static const QRegularExpression kLineEnds(QStringLiteral("[\r\n]+"));
    QStringList fields;
    for (const QString& line : body.split(kLineEnds, Qt::SkipEmptyParts)) {
        kwdb::SplitDelimited(fields, line, u',', u'"');
        // The first line's fields start the groups as their canonical headings. A later line adds
        // names only when it has the same field count. A name already in its group with the same
        // case is not added twice.
        if (m_groups.isEmpty()) {
            for (const QString& field : fields)
                m_groups.append(QStringList{CutAtColon(field)});
            continue;
        }
        if (fields.size() != m_groups.size())
            continue; // language markers and malformed lines
        for (qsizetype j = 0; j < fields.size(); ++j) {
            const QString name = CutAtColon(fields[j]);
            // An empty cell is a name the language lacks, not an empty heading.
            if (!name.isEmpty() && !m_groups[j].contains(name))
                m_groups[j].append(name);
        }
    }
    return int(m_groups.size());
}

bool CGCSVColumnNames::Matches(const QString& heading, const QString& canonical)
{
    Load();
    const QString cut = CutAtColon(heading);
    for (const QStringList& group : m_groups) {
        if (group.first().compare(canonical, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& name : group) {
            if (name.compare(cut, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}
