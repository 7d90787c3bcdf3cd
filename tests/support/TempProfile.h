#pragma once

#include "core/settings/Profile.h"

#include <QTemporaryDir>
#include <memory>

// A profile in a fresh temporary file, gone when the test ends.
class TempProfile
{
public:
    TempProfile() : m_profile(std::make_unique<CProfile>(m_dir.filePath(QStringLiteral("profile.ini")))) {}

    CProfile& profile() { return *m_profile; }
    QString path() const { return m_dir.filePath(QStringLiteral("profile.ini")); }
    // Drops the store and opens the file again, as the next start of the program would.
    CProfile& reopen()
    {
        m_profile.reset();
        m_profile = std::make_unique<CProfile>(path());
        return *m_profile;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CProfile> m_profile;
};
