/*
 * Keeps the recent-file list in the profile as numbered slots and always rewrites it whole.
 * Loading reads every slot and skips empty ones. Adding and removing load the list, edit it in
 * memory and save it back, so a gap left in the profile, such as an empty "File2", closes up on
 * the next save.
 */
#include "core/settings/RecentFileList.h"

#include "core/settings/Profile.h"

namespace {

QString EntryKey(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

void SaveRecentFiles(CProfile& profile, const QStringList& paths)
{
    for (int i = 0; i < settings::kRecentFileCount; ++i) {
        // Slots past the end of the list are deleted, so a list that shrank leaves no stale entry
        // behind.
        if (i < paths.size())
            profile.WriteProfileString(ProfileKeys::kRecentFileList, EntryKey(i), paths[i]);
        else
            profile.DeleteValue(ProfileKeys::kRecentFileList, EntryKey(i));
    }
}

} // namespace

namespace settings {

QStringList LoadRecentFiles(const CProfile& profile)
{
    QStringList paths;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString path = profile.GetProfileString(ProfileKeys::kRecentFileList, EntryKey(i));
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

void AddRecentFile(CProfile& profile, const QString& path)
{
    QStringList paths = LoadRecentFiles(profile);
    paths.removeAll(path);
    paths.prepend(path);
    SaveRecentFiles(profile, paths.mid(0, kRecentFileCount));
}

void RemoveRecentFile(CProfile& profile, const QString& path)
{
    QStringList paths = LoadRecentFiles(profile);
    // Nothing is written when the path was not listed.
    if (paths.removeAll(path) > 0)
        SaveRecentFiles(profile, paths);
}

} // namespace settings
