#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The generic settings dialog is built from a flat table, four texts per item: caption (also the
// profile key, or for a category the section of the items after it), kind ("category", "bool",
// "text" or "number"), default ("1"/"0", a text, or "default:min:max") and description.
struct SettingItem
{
    enum class Kind
    {
        Category,
        Bool,
        Text,
        Number,
        Unknown
    };
    QString caption;
    Kind kind = Kind::Unknown;
    QString defaultText;
    QString description;
    QString section;      // the cleaned caption of the category before it ("Settings" before any)
    QString key;          // the cleaned caption
    int defaultValue = 0; // bool: 1 unless the default is "0"; number: the parsed default
    int minimum = 0;
    int maximum = 0;
};

namespace app {

QList<SettingItem> ParseSettingsDescription(const QStringList& texts);
// A caption as a profile name: parts between "<" and ">" removed, entities decoded, trimmed.
QString CleanSettingName(const QString& caption);
// The application's own table.
QStringList AppSettingsDescription();

} // namespace app
