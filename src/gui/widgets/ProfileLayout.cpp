/*
 * Saves Qt's binary geometry and state data as base64 text in the profile and reads it back for
 * the restores. Each restore reads and decodes the text and hands it to Qt only when something was
 * decoded, returning Qt's own restore result.
 */
#include "gui/widgets/ProfileLayout.h"

#include "core/settings/Profile.h"

#include <QByteArray>
#include <QMainWindow>
#include <QSplitter>
#include <QWidget>

namespace widgets {

namespace {

void Write(CProfile& profile, const ProfileTextKey& key, const QByteArray& layout)
{
    // Base64 output is plain ASCII, so the Latin-1 conversion loses nothing.
    profile.Write(key, QString::fromLatin1(layout.toBase64()));
}

QByteArray Read(const CProfile& profile, const ProfileTextKey& key)
{
    // An empty text decodes to an empty array, which the restores take as nothing kept.
    return QByteArray::fromBase64(profile.Get(key).toLatin1());
}

} // namespace

void SaveGeometry(const QWidget& widget, CProfile& profile, const ProfileTextKey& key)
{
    Write(profile, key, widget.saveGeometry());
}

bool RestoreGeometry(QWidget& widget, const CProfile& profile, const ProfileTextKey& key)
{
    const QByteArray layout = Read(profile, key);
    // The short-circuit keeps restoreGeometry from being called with empty data, so the widget
    // stays as it is.
    return !layout.isEmpty() && widget.restoreGeometry(layout);
}

void SaveState(const QSplitter& splitter, CProfile& profile, const ProfileTextKey& key)
{
    Write(profile, key, splitter.saveState());
}

bool RestoreState(QSplitter& splitter, const CProfile& profile, const ProfileTextKey& key)
{
    const QByteArray layout = Read(profile, key);
    return !layout.isEmpty() && splitter.restoreState(layout);
}

void SaveState(const QMainWindow& window, CProfile& profile, const ProfileTextKey& key)
{
    Write(profile, key, window.saveState());
}

bool RestoreState(QMainWindow& window, const CProfile& profile, const ProfileTextKey& key)
{
    const QByteArray layout = Read(profile, key);
    return !layout.isEmpty() && window.restoreState(layout);
}

} // namespace widgets
