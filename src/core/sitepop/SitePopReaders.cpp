#include "core/sitepop/SitePopReaders.h"

#include "core/research/ReaderText.h"
#include "core/text/HtmlText.h"

#include <QStringList>

namespace {

// Applies the "K" and "M" suffixes of abbreviated counts.
QString ExpandCountSuffix(QString number)
{
    if (number.endsWith(u'K'))
        number.replace(number.size() - 1, 1, QStringLiteral("000"));
    else if (number.endsWith(u'M'))
        number.replace(number.size() - 1, 1, QStringLiteral("000000"));
    return number;
}

// The attribute value that follows `marker` up to the next quotation mark; false when the marker
// or the closing quotation mark is missing.
bool QuotedValueAfter(const QString& text, qsizetype from, const QString& marker, QString& value)
{
    const qsizetype at = text.indexOf(marker, from);
    if (at < 0)
        return false;
    const qsizetype begin = at + marker.size();
    const qsizetype end = text.indexOf(u'"', begin);
    if (end < 0)
        return false;
    value = text.mid(begin, end - begin);
    return true;
}

} // namespace

namespace sitepop {

int ParsePageRank(const QString& text)
{
    if (!text.contains(QStringLiteral("Rank_1")))
        return -1;
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon < 0)
        return -1;
    return text::LeadingInteger(text.mid(colon + 1));
}

bool ParseAlexaData(const QString& text, qint64& links, int& rank)
{
    links = 0;
    rank = 0;
    bool found = false;
    QString value;
    if (QuotedValueAfter(text, 0, QStringLiteral("<LINKSIN NUM=\""), value)) {
        links = text::LeadingInteger64(value);
        found = true;
    }
    const QString popularity = QStringLiteral("<POPULARITY URL=\"");
    const qsizetype popularityAt = text.indexOf(popularity);
    if (popularityAt >= 0 &&
        QuotedValueAfter(text, popularityAt + popularity.size(), QStringLiteral("TEXT=\""), value)) {
        rank = text::LeadingInteger(value);
        found = true;
    }
    // A creation date (day-month name-year) alone still tells that the service knows the site.
    if (QuotedValueAfter(text, 0, QStringLiteral("<CREATED DATE=\""), value) && value.split(u'-').size() == 3)
        found = true;
    return found;
}

qint64 ParseBlekkoLinkCount(const QString& text)
{
    const QString results = QStringLiteral(" results");
    for (const QString& marker :
         {QStringLiteral("<!-- RESULTS OF COUNT -->"), QStringLiteral("RESULTS OF COUNT -->")}) {
        const qsizetype at = text.indexOf(marker);
        if (at < 0)
            continue;
        const QString rest = text.mid(at + marker.size());
        const qsizetype resultsAt = rest.indexOf(results);
        if (resultsAt < 1 || resultsAt > 34)
            return -1;
        QString number;
        text::ExtractBetween(rest, QStringLiteral(" of "), results, number);
        number = number.trimmed();
        if (number.isEmpty())
            return -1;
        return text::LeadingInteger64(ExpandCountSuffix(number));
    }

    // Without the marker: the first " of " closely followed by " results". Only the few
    // characters after each " of " are searched, so the walk stays linear.
    const QString of = QStringLiteral(" of ");
    const qsizetype window = 6 + results.size();
    for (qsizetype at = text.indexOf(of); at >= 0; at = text.indexOf(of, at + of.size())) {
        const QStringView rest = QStringView(text).mid(at + of.size());
        const qsizetype resultsAt = rest.left(window).indexOf(results);
        if (resultsAt >= 1 && resultsAt <= 6)
            return text::LeadingInteger64(ExpandCountSuffix(rest.left(resultsAt).trimmed().toString()));
    }
    return -1;
}

qint64 ParseAltaVistaLinkCount(const QString& text)
{
    const QString results = QStringLiteral(" results");
    QString rest = text;
    for (const QString& marker : {QStringLiteral("AltaVista found "), QStringLiteral("We found about "),
                                  QStringLiteral("We found ")}) {
        const qsizetype at = rest.indexOf(marker);
        if (at < 0)
            continue;
        rest = rest.mid(at + marker.size());
        const qsizetype resultsAt = rest.indexOf(results);
        if (resultsAt >= 0)
            return text::LeadingInteger64(rest.left(resultsAt).remove(u','));
    }
    const qsizetype pageFound = rest.indexOf(QStringLiteral(" page found."));
    if (pageFound >= 0) {
        const QString before = rest.left(pageFound);
        return text::LeadingInteger64(before.mid(before.lastIndexOf(u' ') + 1));
    }
    // Checked on the whole answer: the first marker above has cut its start away.
    if (text.contains(QStringLiteral("AltaVista found no document matching your query.")))
        return 0;
    return -1;
}

} // namespace sitepop
