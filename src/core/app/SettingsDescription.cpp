#include "core/app/SettingsDescription.h"

#include "core/text/HtmlText.h"

namespace {

SettingItem::Kind KindOf(const QString& text)
{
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

QString CleanSettingName(const QString& caption)
{
    QString text = caption;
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
    for (qsizetype i = 0; i + 3 < texts.size(); i += 4) {
        SettingItem item;
        item.caption = texts.at(i);
        item.kind = KindOf(texts.at(i + 1));
        item.defaultText = texts.at(i + 2);
        item.description = texts.at(i + 3);
        item.key = CleanSettingName(item.caption);
        if (item.kind == SettingItem::Kind::Category)
            section = item.key;
        item.section = section;
        if (item.kind == SettingItem::Kind::Bool)
            item.defaultValue = item.defaultText == QStringLiteral("0") ? 0 : 1;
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
    return {QStringLiteral("Settings"),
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
                "here.")};
}

} // namespace app
