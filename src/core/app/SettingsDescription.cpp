/*
 * Turns the flat settings table, four texts per item, into SettingItem records, and builds the
 * application's own table. ParseSettingsDescription reads the table in steps of four. It
 * classifies each kind with KindOf, derives each key with CleanSettingName, and carries the key of
 * the latest category forward as the section of every later item. AppSettingsDescription lists the
 * fixed items first. It then appends one category per engine holding its search source, and one
 * category per search host holding its two connection waits; each host category is named by the
 * host itself, so that host becomes the section of its waits.
 */
#include "core/app/SettingsDescription.h"

#include "core/research/SearchUrls.h"
#include "core/settings/ProfileKeys.h"
#include "core/text/HtmlText.h"

namespace {

// Compares without regard to letter case, so the table's "CATEGORY" matches "category". Any other
// text, an empty one included, gives Unknown.
SettingItem::Kind KindOf(const QString& text)
{
    // A function-local static, so the list is built on the first call only and shared by every
    // later call.
    static const QList<std::pair<QString, SettingItem::Kind>> kinds{
        {QStringLiteral("category"), SettingItem::Kind::Category},
        {QStringLiteral("bool"), SettingItem::Kind::Bool},
        {QStringLiteral("text"), SettingItem::Kind::Text},
        {QStringLiteral("number"), SettingItem::Kind::Number}};
    for (const auto& [name, kind] : kinds) {
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return kind;
    }
    return SettingItem::Kind::Unknown;
}

} // namespace

namespace app {

// Tags are cut before entities are decoded, so a '<' or '>' that only appears after decoding is
// kept. Example: "Report <b>Name</b> " loses "<b>" and "</b>" and is trimmed to "Report Name".
QString CleanSettingName(const QString& caption)
{
    QString text = caption;
    // Each search for the next '<' starts again at the same position, because the removal shifts
    // the following text there. A '<' with no '>' after it ends the loop and keeps the rest of the
    // text as it is.
    for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', open)) {
        const qsizetype close = text.indexOf(u'>', open);
        if (close < 0)
            break;
        text.remove(open, close - open + 1);
    }
    text::DecodeEntities(text, false);
    return text.trimmed();
}

QList<SettingItem> ParseSettingsDescription(const QStringList& texts)
{
    QList<SettingItem> items;
    QString section = QStringLiteral("Settings");
    // Only whole groups of four are read. With 10 texts, items start at 0 and 4, then 8 + 3 < 10
    // fails and the last two texts are ignored.
    for (qsizetype i = 0; i + 3 < texts.size(); i += 4) {
        SettingItem item;
        item.caption = texts.at(i);
        item.kind = KindOf(texts.at(i + 1));
        item.defaultText = texts.at(i + 2);
        item.description = texts.at(i + 3);
        item.key = CleanSettingName(item.caption);
        // A category's section is its own key, so the category row belongs to the section it
        // opens.
        if (item.kind == SettingItem::Kind::Category)
            section = item.key;
        item.section = section;
        // Every bool default other than exactly "0", an empty text included, becomes 1.
        if (item.kind == SettingItem::Kind::Bool)
            item.defaultValue = item.defaultText == QStringLiteral("0") ? 0 : 1;
        // A number default is "default:min:max": "30:1:1440" gives defaultValue 30, minimum 1 and
        // maximum 1440. "1440" alone leaves minimum and maximum at 0. A part that is not a number
        // parses as 0.
        if (item.kind == SettingItem::Kind::Number) {
            const QStringList parts = item.defaultText.split(u':');
            item.defaultValue = parts.value(0).trimmed().toInt();
            if (parts.size() >= 3) {
                item.minimum = parts.at(1).trimmed().toInt();
                item.maximum = parts.at(2).trimmed().toInt();
            }
        }
        items.append(item);
    }
    return items;
}

QStringList AppSettingsDescription()
{
    // The first entry is a category named "Settings", the same name the parser uses as the section
    // before any category. Items after it therefore see one section name whether or not this row
    // is present.
    QStringList texts{
        QStringLiteral("Settings"),
        QStringLiteral("CATEGORY"),
        QString(),
        QString(),
        QStringLiteral("Open Google KWT in Browser"),
        QStringLiteral("bool"),
        QStringLiteral("1"),
        QStringLiteral("Open the Google Keyword Tool in an external browser."),
        QStringLiteral("Web Visibility Refresh (Minutes)"),
        QStringLiteral("number"),
        QStringLiteral("1440"),
        QStringLiteral(
            "Specify the time in minutes before any web visibility data is refreshed. Lookups will "
            "not occur if the existing data is not older than the number of minutes specified "
            "here."),
        QStringLiteral("Result Page Limit"),
        QStringLiteral("number"),
        QStringLiteral("10:1:100"),
        QStringLiteral("The most pages one look-up fetches when an engine gives fewer results per page than "
                       "asked for."),
        QStringLiteral("Blocked Pause (Minutes)"),
        QStringLiteral("number"),
        QStringLiteral("30:1:1440"),
        QStringLiteral("How long an engine is left alone after it answered with a block, captcha or consent "
                       "page. The pause doubles for each further block in a row."),
        QStringLiteral("User Agent"),
        QStringLiteral("text"),
        ProfileKeys::UserAgent.defaultValue,
        QStringLiteral("The browser the look-ups present themselves as. Engines answer an old or unknown one "
                       "with a page that asks for a browser instead of results."),
        QStringLiteral("Dead Service Lookups"),
        QStringLiteral("bool"),
        QStringLiteral("0"),
        QStringLiteral("Also look up the site figures of services that no longer answer (PR, Alexa, Blekko, "
                       "AltaVista)."),
        QStringLiteral("Multiply Limit"),
        QStringLiteral("number"),
        QStringLiteral("50000000:1000:2000000000"),
        QStringLiteral("The most entries a keyword list may grow to by misspellings, match forms, appending "
                       "or recombining. Larger results are refused before they start."),
        QStringLiteral("Keyword Import Limit"),
        QStringLiteral("number"),
        QStringLiteral("20000:0:2000000000"),
        QStringLiteral("Keyword planner exports are not imported while the keyword database holds more "
                       "keywords than this (the window and the command line alike). One import may take "
                       "the database past it."),
        QStringLiteral("Keyword Length Warning"),
        QStringLiteral("number"),
        QStringLiteral("1000:1:2000000000"),
        QStringLiteral(
            "A keyword list import warns once when a line is longer than this many characters. The "
            "line is kept."),
        QStringLiteral("HTTP Timeout"),
        QStringLiteral("number"),
        QStringLiteral("180:1:3600"),
        QStringLiteral("The seconds a look-up may take before it is given up as failed."),
        QStringLiteral("Max Simul Http Connections"),
        QStringLiteral("number"),
        QStringLiteral("4:0:32"),
        QStringLiteral("How many look-ups run at once besides the first one."),
        QStringLiteral("Enable Auto DocLoad"),
        QStringLiteral("bool"),
        QStringLiteral("1"),
        QStringLiteral("Open the project used last when the program starts."),
        QStringLiteral("Allow Full Project Browsing"),
        QStringLiteral("bool"),
        QStringLiteral("0"),
        QStringLiteral("\"Open\" shows a file dialog for project files anywhere instead of the list of the "
                       "projects in the data folder."),
        QStringLiteral("PDF Custom Text"),
        QStringLiteral("CATEGORY"),
        QString(),
        QString(),
        QStringLiteral("Report Name"),
        QStringLiteral("text"),
        QStringLiteral("SEO Report"),
        QStringLiteral("The heading of the HTML and PDF reports."),
        QStringLiteral("Company Name"),
        QStringLiteral("text"),
        QStringLiteral("My Company"),
        QStringLiteral("The name at the foot of the HTML and PDF reports."),
    };
    // Each engine's section: where its look-ups go.
    for (const char* engine : {"Google", "Yahoo", "Bing"}) {
        // Every engine category holds a "Search Source" item, so the three items share the same
        // key and differ only by section.
        texts << QString::fromLatin1(engine) << QStringLiteral("CATEGORY") << QString() << QString()
              << QStringLiteral("Search Source") << QStringLiteral("text") << QStringLiteral("direct")
              << QStringLiteral(
                     "\"direct\" asks the engine itself; the address of a SearXNG instance that you run "
                     "asks it for the engine's results instead.");
    }
    // The waits between two look-ups at the same host: at least the minimum plus a random part
    // below the maximum.
    for (const QString& host :
         {research::kGoogleSearchHost, research::kYahooSearchHost, research::kBingSearchHost}) {
        // The wait keys and defaults come from ProfileKeys, with the range appended to the
        // default. The minimum wait may be 0, while the maximum wait must be at least 1.
        texts << host << QStringLiteral("CATEGORY") << QString() << QString()
              << ProfileKeys::kConnectionMinWait << QStringLiteral("number")
              << QString::number(ProfileKeys::kConnectionMinWaitDefault) + QStringLiteral(":0:3600")
              << QStringLiteral("The seconds always waited before the next look-up at %1.").arg(host)
              << ProfileKeys::kConnectionMaxWait << QStringLiteral("number")
              << QString::number(ProfileKeys::kConnectionMaxWaitDefault) + QStringLiteral(":1:3600")
              << QStringLiteral("A random number of seconds below this is added to the minimum wait at %1.")
                     .arg(host);
    }
    // The list is returned raw; callers pass it through ParseSettingsDescription to get items.
    return texts;
}

} // namespace app
