#pragma once

#include "core/settings/ProfileKeys.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

// The user's settings store: integer and text values by section and key, each read with the
// caller's default. Integers and texts keep their kinds; a value of the other kind, or a missing
// one, reads as the default. Sections and keys are matched without regard to case, as the
// registry this store stands in for does.
class CProfile
{
public:
    // The default store (organisation "Fernbrook", application "Fernbrook v3"), or the file that
    // FERNBROOK_PROFILE names.
    CProfile();
    // A store in the given INI file.
    explicit CProfile(const QString& iniPath);
    ~CProfile();

    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    // "--profile FILE" from the arguments, else FERNBROOK_PROFILE, else empty (the default store).
    static QString PathFromArguments(const QStringList& arguments);
    // The store the arguments choose; "--profile FILE" is taken out of them.
    static std::unique_ptr<CProfile> FromArguments(QStringList& arguments);

    int GetProfileInt(const QString& section, const QString& key, int defaultValue) const;
    QString GetProfileString(const QString& section, const QString& key,
                             const QString& defaultValue = QString()) const;
    void WriteProfileInt(const QString& section, const QString& key, int value);
    // A null text deletes the value.
    void WriteProfileString(const QString& section, const QString& key, const QString& text);
    void DeleteValue(const QString& section, const QString& key);

    // The same through the key table.
    int Get(const ProfileIntKey& key) const { return GetProfileInt(key.section, key.key, key.defaultValue); }
    QString Get(const ProfileTextKey& key) const
    {
        return GetProfileString(key.section, key.key, key.defaultValue);
    }
    void Write(const ProfileIntKey& key, int value) { WriteProfileInt(key.section, key.key, value); }
    void Write(const ProfileTextKey& key, const QString& text)
    {
        WriteProfileString(key.section, key.key, text);
    }

    bool HasValue(const QString& section, const QString& key) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    QString FilePath() const;
    void Sync();

private:
    QString StoredKey(const QString& section, const QString& key) const;
    QString StoredSection(const QString& section) const;

    std::unique_ptr<QSettings> m_settings;
};
