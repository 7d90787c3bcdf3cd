/*
 * Keeps the state of one open project (its name, file path, data directory, folder lock and damage
 * details) and moves it between memory and disk. Reading goes OpenDocument, ReadDocument, then
 * Serialize with a reader, which reads the four-text header and then LoadProjectData; writing goes
 * SaveDocument, then Serialize with a file set, which writes the header and WriteProjectData
 * before the set is committed. The project-data members here only return true, with
 * LoadProjectData also resetting data, so on its own the class stores just the header. Save-as,
 * copy-as and new-project each lock the target folder, save there and read the result back.
 */
#include "core/app/BrickyardDoc.h"

#include "core/app/ProjectStore.h"
#include "core/settings/DataDirectory.h"
#include "core/settings/Profile.h"
#include "core/settings/RecentFileList.h"
#include "core/tables/ArchiveFileSet.h"
#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveReporter.h"
#include "core/tables/ArchiveWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

CBrickyardDoc::CBrickyardDoc(CProfile& profile, IArchiveReporter& reporter, const QString& dataDirectory)
    : m_profile(profile), m_reporter(reporter), m_dataDirectory(dataDirectory)
{
    // For example "/data" becomes "/data/"; an empty value stays empty and means the profile's
    // data directory.
    if (!m_dataDirectory.isEmpty() && !m_dataDirectory.endsWith(u'/'))
        m_dataDirectory += u'/';
    m_title = GetProjectName();
}

CBrickyardDoc::~CBrickyardDoc() = default;

QString CBrickyardDoc::GetProjectName() const
{
    return m_projectName.isEmpty() ? app::kDefaultProjectName : m_projectName;
}

QString CBrickyardDoc::DataDirectory() const
{
    if (m_dataDirectory.isEmpty())
        return settings::GetDataDirectory(m_profile);
    // A chosen directory is created on each call if it does not exist yet.
    QDir().mkpath(m_dataDirectory);
    return m_dataDirectory;
}

void CBrickyardDoc::Report(const QString& text)
{
    m_reporter.Report(text);
}

void CBrickyardDoc::SetPathName(const QString& path)
{
    m_pathName = path;
    settings::AddRecentFile(m_profile, path);
}

namespace {

// The name of the project whose file or folder a path is: its folder's name.
QString ProjectNameOfPath(const QString& path)
{
    const QString directory = app::DirectoryOfPath(path);
    // The last character is dropped so that fileName names the folder: a directory text
    // "/p/Alpha/" gives "Alpha", and an empty directory gives an empty name.
    return QFileInfo(directory.chopped(directory.isEmpty() ? 0 : 1)).fileName();
}

} // namespace

bool CBrickyardDoc::OpenDocument(const QString& path)
{
    // ReadDocument checks this too; checking here reports a missing file before SaveModified runs.
    if (!QFileInfo(path).isFile()) {
        Report(QStringLiteral("%1 was not found.").arg(path));
        return false;
    }
    // The open project's data go to its folder first, as on quit: nothing is dropped unsaved.
    if (!SaveModified())
        return false;
    return ReadDocument(path);
}

bool CBrickyardDoc::ReadDocument(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        Report(QStringLiteral("%1 was not found.").arg(path));
        return false;
    }
    // Locked first: what is read is what the last writer left.
    if (!LockProjectOf(path))
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        Report(QStringLiteral("Failed to open document."));
        return false;
    }
    m_damagedFile.clear();
    m_damageCause.clear();
    bool whole = false;
    // An empty file counts as damaged without being parsed.
    if (file.size() == 0) {
        m_damagedFile = QFileInfo(path).fileName();
        m_damageCause = QStringLiteral("the file is empty");
    } else {
        // The failures go into the one message below, not one message each.
        CArchiveReportList failures;
        CArchiveReader archive(file, path, failures);
        try {
            whole = Serialize(archive);
        } catch (const CArchiveException& failure) {
            m_damagedFile = QFileInfo(path).fileName();
            m_damageCause = failure.Message(path);
        }
    }
    if (!whole) {
        // Half-read data must never be saved over the damaged files.
        Detach();
        Report(DamageMessage(ProjectNameOfPath(path)));
        // ProjectRead is sent on failure as well, after Detach, so listeners see the reset
        // project; a whole read sends it from Serialize.
        Q_EMIT ProjectRead();
        return false;
    }
    // Only a whole read records the path, which SetPathName also adds to the recent files.
    SetPathName(path);
    return true;
}

bool CBrickyardDoc::SaveDocument(const QString& path)
{
    if (!LockProjectOf(path))
        return false;
    CArchiveFileSet save;
    // The header and project data go into the file set and only Commit puts them on disk; either
    // failure leaves its error in m_saveError.
    if (!Serialize(save, path) || !save.Commit()) {
        m_saveError = save.Error();
        Report(QStringLiteral("Failed to save document %1: %2").arg(path, m_saveError));
        return false;
    }
    // A successful save ends the detached state that a damaged read set.
    m_detached = false;
    OnAfterSave(path);
    return true;
}

CBrickyardDoc::PlainSave CBrickyardDoc::DoFileSave()
{
    const QFileInfo info(m_pathName);
    // An empty, missing, non-file or read-only path needs a Save As instead of a plain save.
    if (m_pathName.isEmpty() || !info.isFile() || !info.isWritable())
        return PlainSave::NeedsSaveAs;
    return SaveDocument(m_pathName) ? PlainSave::Saved : PlainSave::Failed;
}

bool CBrickyardDoc::Serialize(CArchiveFileSet& save, const QString& path)
{
    // The header goes first into the file at path, and the project data follow only if it was
    // written.
    if (!save.Write(path, [this](CArchiveWriter& archive) { ArchiveHeader(archive); }))
        return false;
    return WriteProjectData(save, path);
}

bool CBrickyardDoc::Serialize(CArchiveReader& archive)
{
    ArchiveHeader(archive);
    if (!LoadProjectData(archive.Path()))
        return false;
    // The opened project's own name (its directory's), so that later automatic saves go to it.
    const QString name = ProjectNameOfPath(archive.Path());
    if (!name.isEmpty())
        m_projectName = name;
    // A whole read clears the detached state, sends ProjectRead and records the project as the
    // profile's current one.
    m_detached = false;
    Q_EMIT ProjectRead();
    m_profile.Write(ProfileKeys::CurrentProject, GetProjectName());
    m_title = GetProjectName();
    return true;
}

bool CBrickyardDoc::OnAfterSave(const QString&)
{
    return true;
}

bool CBrickyardDoc::CopyProjectFiles(const QString&, const QString&)
{
    return true;
}

bool CBrickyardDoc::LoadProjectData(const QString&)
{
    ResetData();
    return true;
}

bool CBrickyardDoc::SaveProjectData(const QString& path)
{
    CArchiveFileSet save;
    if (WriteProjectData(save, path) && save.Commit())
        return true;
    // A failed write without an error text is reported as the project having no folder.
    m_saveError = save.Error().isEmpty() ? QStringLiteral("the project has no folder") : save.Error();
    return false;
}

bool CBrickyardDoc::WriteProjectData(CArchiveFileSet&, const QString&)
{
    return true;
}

bool CBrickyardDoc::ResetData()
{
    return true;
}

bool CBrickyardDoc::SaveModified()
{
    return true;
}

void CBrickyardDoc::HoldProjectLocks(int waitMs)
{
    m_lockWaitMs = waitMs;
}

bool CBrickyardDoc::LockProjectOf(const QString& path)
{
    const QString directory = app::DirectoryOfPath(path);
    // With no wait set by HoldProjectLocks, or no folder in the path, nothing is locked and the
    // call succeeds; otherwise Lock waits up to that many milliseconds.
    if (!m_lockWaitMs || directory.isEmpty() || m_lock.Lock(directory, *m_lockWaitMs))
        return true;
    // A refusal is sent out as ProjectLocked with the project name and the lock's reason, and the
    // caller stops.
    Q_EMIT ProjectLocked(ProjectNameOfPath(path), m_lock.Refusal());
    return false;
}

QString CBrickyardDoc::DamageMessage(const QString& projectName) const
{
    return QStringLiteral(
               "The project \"%1\" cannot be read whole: %2 is damaged (%3). It was not opened and "
               "its files are left as they are; what you do now is saved only under a project name "
               "you choose.")
        .arg(projectName, m_damagedFile, m_damageCause);
}

void CBrickyardDoc::Detach()
{
    ResetData();
    m_detached = true;
    m_pathName.clear();
    m_projectName.clear();
    m_title = QStringLiteral("Untitled");
    // The folder lock is released together with the path and name.
    m_lock.Unlock();
}

void CBrickyardDoc::ArchiveHeader(CArchiveWriter& archive)
{
    // The header is four texts in a fixed order: marker, data directory, project name, then
    // m_frameworkText2; the reader below must take them in the same order.
    archive.WriteText(QStringLiteral("BKPF.V.FF.01"));
    archive.WriteText(DataDirectory());
    archive.WriteText(m_projectName);
    archive.WriteText(m_frameworkText2);
}

void CBrickyardDoc::ArchiveHeader(CArchiveReader& archive)
{
    QString magic = archive.ReadText();
    archive.ReadText(); // the data directory of the writer: not used
    QString name = archive.ReadText();
    QString text2 = archive.ReadText();
    // The marker is kept in m_frameworkText3 and not compared here; the header's name is replaced
    // by the folder's name once the project data have loaded.
    m_frameworkText3 = std::move(magic);
    m_projectName = std::move(name);
    m_frameworkText2 = std::move(text2);
}

bool CBrickyardDoc::SaveProjectAs(const QString& name, const QString& baseDirectory)
{
    // An empty name, or the name of the open project, is refused before anything is locked.
    if (name.isEmpty() || IsOpenProjectName(name, baseDirectory))
        return false;
    const QString dataDirectory = DataDirectory();
    const QString path = app::GetProjectFilePath(dataDirectory, name, baseDirectory);
    if (!LockProjectOf(path))
        return false;
    m_projectName = name;
    SetPathName(path);
    m_title = name;
    if (!SaveDocument(path))
        return false;
    // The project is saved under the new name and then read back, so the document ends up holding
    // what was written.
    return ReadDocument(path);
}

bool CBrickyardDoc::IsOpenProjectName(const QString& name, const QString& baseDirectory)
{
    // The default project never clashes with another name.
    if (GetProjectName() == app::kDefaultProjectName)
        return false;
    const QString dataDirectory = DataDirectory();
    const QString current =
        m_pathName.isEmpty() ? app::GetProjectFilePath(dataDirectory, GetProjectName()) : m_pathName;
    const QString wanted = app::GetProjectFilePath(dataDirectory, name, baseDirectory, true);
    // The paths are compared ignoring case.
    if (wanted.compare(current, Qt::CaseInsensitive) != 0)
        return false;
    Report(QStringLiteral("Please specify a name that is different from the currently loaded project name."));
    return true;
}

bool CBrickyardDoc::NewProject(const QString& name, const QString& baseDirectory)
{
    // SaveModified deals with unsaved changes before ResetData clears the data for the new
    // project.
    if (name.isEmpty() || IsOpenProjectName(name, baseDirectory) || !SaveModified())
        return false;
    ResetData();
    return SaveProjectAs(name, baseDirectory);
}

bool CBrickyardDoc::SaveProjectCopyAs(const QString& name, const QString& baseDirectory)
{
    if (name.isEmpty() || GetProjectName().isEmpty())
        return false;
    const QString dataDirectory = DataDirectory();
    const QString newPath = app::GetProjectFilePath(dataDirectory, name, baseDirectory);
    QString oldPath;
    // The default project has no old path, so nothing is copied for it.
    if (GetProjectName() != app::kDefaultProjectName) {
        oldPath =
            m_pathName.isEmpty() ? app::GetProjectFilePath(dataDirectory, GetProjectName()) : m_pathName;
        if (newPath.compare(oldPath, Qt::CaseInsensitive) == 0)
            return false;
    }
    if (!LockProjectOf(newPath))
        return false;
    // The old project's files are copied first and the current data saved over them, so that
    // changes not yet saved are never replaced by the older copies on disk.
    if (!oldPath.isEmpty() && !CopyProjectFiles(oldPath, newPath)) {
        Report(QStringLiteral("Error saving file."));
        return false;
    }
    m_projectName = name;
    SetPathName(newPath);
    m_title = name;
    if (!SaveDocument(newPath))
        return false;
    return ReadDocument(newPath);
}

bool CBrickyardDoc::OpenProject(const QString& name, const QString& baseDirectory)
{
    const QString path = app::GetProjectFilePath(DataDirectory(), name, baseDirectory, true);
    // An empty path stops here without a report.
    if (path.isEmpty())
        return false;
    return OpenDocument(path);
}
