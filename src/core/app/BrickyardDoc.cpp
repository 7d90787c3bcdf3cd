#include "core/app/BrickyardDoc.h"

#include "core/app/ProjectStore.h"
#include "core/settings/DataDirectory.h"
#include "core/settings/Profile.h"
#include "core/settings/RecentFileList.h"
#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveReporter.h"
#include "core/tables/ArchiveWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

CBrickyardDoc::CBrickyardDoc(CProfile& profile, IArchiveReporter& reporter, const QString& dataDirectory)
    : m_profile(profile), m_reporter(reporter), m_dataDirectory(dataDirectory)
{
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

bool CBrickyardDoc::OpenDocument(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        Report(QStringLiteral("%1 was not found.").arg(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Report(QStringLiteral("Failed to open document."));
        return false;
    }
    if (file.size() == 0)
        return true;
    CArchiveReader archive(file, path, m_reporter);
    try {
        Serialize(archive);
    } catch (const CArchiveException& failure) {
        archive.Report(failure);
        return false;
    }
    SetPathName(path);
    return true;
}

bool CBrickyardDoc::SaveDocument(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Report(QStringLiteral("Failed to save document."));
        return false;
    }
    CArchiveWriter archive(file);
    const bool dataWritten = Serialize(archive, path);
    if (!dataWritten || archive.HasFailed()) {
        file.cancelWriting();
        Report(QStringLiteral("Failed to save document."));
        return false;
    }
    if (!file.commit()) {
        Report(QStringLiteral("Failed to save document."));
        return false;
    }
    OnAfterSave(path);
    return true;
}

CBrickyardDoc::PlainSave CBrickyardDoc::DoFileSave()
{
    const QFileInfo info(m_pathName);
    if (m_pathName.isEmpty() || !info.isFile() || !info.isWritable())
        return PlainSave::NeedsSaveAs;
    return SaveDocument(m_pathName) ? PlainSave::Saved : PlainSave::Failed;
}

bool CBrickyardDoc::Serialize(CArchiveWriter& archive, const QString& path)
{
    ArchiveHeader(archive);
    return SaveProjectData(path);
}

void CBrickyardDoc::Serialize(CArchiveReader& archive)
{
    ArchiveHeader(archive);
    // The opened project's own name (its directory's), so that later automatic saves go to it.
    const QString directory = app::DirectoryOfPath(archive.Path());
    const QString name = QFileInfo(directory.chopped(directory.isEmpty() ? 0 : 1)).fileName();
    if (!name.isEmpty())
        m_projectName = name;
    LoadProjectData(archive.Path());
    Q_EMIT ProjectRead();
    m_profile.Write(ProfileKeys::CurrentProject, GetProjectName());
    m_title = GetProjectName();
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

bool CBrickyardDoc::SaveProjectData(const QString&)
{
    return true;
}

bool CBrickyardDoc::ResetData()
{
    return true;
}

void CBrickyardDoc::ArchiveHeader(CArchiveWriter& archive)
{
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
    m_frameworkText3 = std::move(magic);
    m_projectName = std::move(name);
    m_frameworkText2 = std::move(text2);
}

bool CBrickyardDoc::SaveProjectAs(const QString& name, const QString& baseDirectory)
{
    if (name.isEmpty() || IsOpenProjectName(name, baseDirectory))
        return false;
    const QString dataDirectory = DataDirectory();
    m_projectName = name;
    const QString path = app::GetProjectFilePath(dataDirectory, name, baseDirectory);
    SetPathName(path);
    m_title = name;
    if (!SaveDocument(path))
        return false;
    const bool opened = OpenDocument(path);
    UpdateAllViews(nullptr);
    return opened;
}

bool CBrickyardDoc::IsOpenProjectName(const QString& name, const QString& baseDirectory)
{
    if (GetProjectName() == app::kDefaultProjectName)
        return false;
    const QString dataDirectory = DataDirectory();
    const QString current =
        m_pathName.isEmpty() ? app::GetProjectFilePath(dataDirectory, GetProjectName()) : m_pathName;
    const QString wanted = app::GetProjectFilePath(dataDirectory, name, baseDirectory, true);
    if (wanted.compare(current, Qt::CaseInsensitive) != 0)
        return false;
    Report(QStringLiteral("Please specify a name that is different from the currently loaded project name."));
    return true;
}

bool CBrickyardDoc::NewProject(const QString& name, const QString& baseDirectory)
{
    if (name.isEmpty() || IsOpenProjectName(name, baseDirectory) || !LeaveProject())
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
    if (GetProjectName() != app::kDefaultProjectName) {
        oldPath =
            m_pathName.isEmpty() ? app::GetProjectFilePath(dataDirectory, GetProjectName()) : m_pathName;
        if (newPath.compare(oldPath, Qt::CaseInsensitive) == 0)
            return false;
    }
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
    const bool opened = OpenDocument(newPath);
    UpdateAllViews(nullptr);
    return opened;
}

bool CBrickyardDoc::OpenProject(const QString& name, const QString& baseDirectory)
{
    const QString path = app::GetProjectFilePath(DataDirectory(), name, baseDirectory, true);
    if (path.isEmpty())
        return false;
    return OpenDocument(path);
}

void CBrickyardDoc::UpdateAllViews(QObject* sender, qint64 hint, QObject* hintObject)
{
    Q_EMIT Updated(sender, hint, hintObject);
}
