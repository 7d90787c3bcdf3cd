#include "core/app/KelpieDoc.h"

#include "core/app/ProjectStore.h"
#include "core/history/HistoryStore.h"
#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveWriter.h"

#include <QFile>
#include <filesystem>

CKelpieDoc::CKelpieDoc(CProfile& profile, IArchiveReporter& reporter, Lifecycle lifecycle,
                       const QString& dataDirectory)
    : CBrickyardDoc(profile, reporter, dataDirectory), m_lifecycle(lifecycle)
{
    if (m_lifecycle == Lifecycle::Automatic)
        LoadProjectData(app::GetProjectDirectory(DataDirectory(), GetProjectName()));
}

CKelpieDoc::~CKelpieDoc()
{
    if (m_lifecycle == Lifecycle::Automatic && !m_savedAtExit)
        SaveAtExit();
}

bool CKelpieDoc::SaveAtExit()
{
    m_savedAtExit = true;
    // An opened project's data go back beside its own project file, never into another
    // project's directory of the same name.
    const QString directory = GetPathName().isEmpty()
                                  ? app::GetProjectDirectory(DataDirectory(), GetProjectName())
                                  : app::DirectoryOfPath(GetPathName());
    if (SaveProjectData(directory))
        return true;
    Report(QStringLiteral("Failed to save document."));
    return false;
}

void CKelpieDoc::ArchiveHeader(CArchiveWriter& archive)
{
    archive.WriteText(QStringLiteral("KELPIE.V.FF.01"));
    archive.WriteText(DataDirectory());
    archive.WriteText(m_reserved1);
    archive.WriteText(m_reserved2);
    archive.WriteText(m_marketRegion);
    archive.WriteText(m_language);
}

void CKelpieDoc::ArchiveHeader(CArchiveReader& archive)
{
    QString magic = archive.ReadText();
    archive.ReadText(); // the data directory of the writer: not used
    QString reserved1 = archive.ReadText();
    QString reserved2 = archive.ReadText();
    QString region = archive.ReadText();
    QString language = archive.ReadText();
    m_storedMagic = std::move(magic);
    m_reserved1 = std::move(reserved1);
    m_reserved2 = std::move(reserved2);
    m_marketRegion = std::move(region);
    m_language = std::move(language);
}

bool CKelpieDoc::SaveProjectData(const QString& path)
{
    const QString directory = app::DirectoryOfPath(path);
    if (directory.isEmpty())
        return false;
    // A file that cannot be created is skipped; one that fails while written ends the save
    // (and leaves the earlier copy of that file in place).
    const auto save = [](const QString& file, const std::function<void(CArchiveWriter&)>& write) {
        return tables::WriteArchiveFile(file, write) != ArchiveWriteStatus::Failed;
    };
    if (!save(directory + app::kSearchResultsFile,
              [this](CArchiveWriter& a) { m_searchResults.Serialize(a); }))
        return false;
    if (!save(directory + app::kSitePopFile, [this](CArchiveWriter& a) { m_sitePopData.Serialize(a); }))
        return false;
    return save(directory + app::kOrganizerFile, [this](CArchiveWriter& a) {
        for (const CUndoStringArray& list : m_keywordLists)
            keywords::ArchiveList(list, a);
    });
}

bool CKelpieDoc::LoadProjectData(const QString& path)
{
    const QString directory = app::DirectoryOfPath(path);
    if (directory.isEmpty())
        return false;
    const ArchiveReadStatus results =
        m_searchResults.LoadFromFile(directory + app::kSearchResultsFile, m_reporter);
    m_searchResults.RebuildDerivedTables(m_searchResults.GetPivot());
    if (results == ArchiveReadStatus::Stopped)
        return false;
    if (m_sitePopData.LoadFromFile(directory + app::kSitePopFile, m_reporter) == ArchiveReadStatus::Stopped)
        return false;
    tables::ReadArchiveFile(directory + app::kOrganizerFile, m_reporter, [this](CArchiveReader& archive) {
        for (CUndoStringArray& list : m_keywordLists) {
            keywords::ArchiveList(list, archive);
            list.SaveSnapshot();
        }
    });
    return true;
}

bool CKelpieDoc::CopyProjectFiles(const QString& fromPath, const QString& toPath)
{
    const QString from = app::DirectoryOfPath(fromPath);
    const QString to = app::DirectoryOfPath(toPath);
    if (from.isEmpty() || to.isEmpty())
        return false;
    for (const QString& name : {app::kSearchResultsFile, app::kOrganizerFile}) {
        if (from + name == to + name)
            continue;
        // Copied beside the target first, so a failed copy leaves the target as it was.
        const QString partial = QString(to + name + QStringLiteral(".part"));
        QFile::remove(partial);
        if (!QFile::copy(from + name, partial))
            return false;
        // Replaced in one step: no moment without the target file.
        std::error_code failed;
        std::filesystem::rename(partial.toStdString(), QString(to + name).toStdString(), failed);
        if (failed)
            return false;
    }
    // The history may be open: it is copied through the database, its log included.
    const QString history = CHistoryStore::FileName();
    return from + history == to + history || CHistoryStore::CopyFile(from + history, to + history);
}
