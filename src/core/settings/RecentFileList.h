#pragma once

#include <QString>
#include <QStringList>

class CProfile;

namespace settings {

// The recently used project files, most recent first, kept as "File1" to "File4" in the
// profile section "Recent File List".
inline constexpr int kRecentFileCount = 4;

QStringList LoadRecentFiles(const CProfile& profile);
// Puts the path first, dropping an earlier entry of the same path and any beyond the fourth.
void AddRecentFile(CProfile& profile, const QString& path);
void RemoveRecentFile(CProfile& profile, const QString& path);

} // namespace settings
