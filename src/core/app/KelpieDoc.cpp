/*
 * Holds the open project's tables and keyword lists and saves them as three archive files in the
 * project's folder. In the automatic lifecycle it also locks, loads and, at destruction, saves the
 * default project by itself. Loading reads search results, site data and organizer in that order
 * and stops at the first broken file, recording its name and the first failure text. Saving writes
 * the same three files through CArchiveFileSet. The ArchiveHeader pair writes and reads the six
 * texts of the project file header, and CopyProjectFiles copies files through a temporary file and
 * the history through its store.
 */
#include "core/app/KelpieDoc.h"

#include "core/app/ProjectStore.h"
#include "core/history/HistoryStore.h"
#include "core/research/MarketRegions.h"
#include "core/tables/ArchiveFileSet.h"
#include "core/tables/ArchiveReader.h"
#include "core/tables/ArchiveReporter.h"
#include "core/tables/ArchiveWriter.h"

#include <QFile>
#include <filesystem>

CKelpieDoc::CKelpieDoc(CProfile& profile, IArchiveReporter& reporter, Lifecycle lifecycle,
                       const QString& dataDirectory)
    : CBrickyardDoc(profile, reporter, dataDirectory), m_lifecycle(lifecycle)
{
    // A manual document returns here with nothing locked or loaded.
    if (m_lifecycle != Lifecycle::Automatic)
        return;
    // The window holds the lock of its project for as long as it has it open.
    HoldProjectLocks(0);
    const QString directory = app::GetProjectDirectory(DataDirectory(), GetProjectName());
    // When the lock is refused the document detaches, so SaveIntoOwnFolder later saves nothing,
    // and the refusal text is reported.
    if (!LockProjectOf(directory)) {
        Detach();
        Report(QStringLiteral("The project \"%1\" was not opened: %2.")
                   .arg(app::kDefaultProjectName, m_lock.Refusal()));
        return;
    }
    // A damaged file also detaches the document, so partly read members are never written back
    // over the files on disk.
    if (!LoadProjectData(directory)) {
        Detach();
        Report(DamageMessage(app::kDefaultProjectName));
    }
}

CKelpieDoc::~CKelpieDoc()
{
    // m_savedAtExit keeps an earlier explicit SaveAtExit from being followed by a second save
    // here.
    if (m_lifecycle == Lifecycle::Automatic && !m_savedAtExit)
        SaveAtExit();
}

QString CKelpieDoc::DataFilesDirectory() const
{
    // An opened project's data go back beside its own project file, never into another
    // project's directory of the same name.
    return GetPathName().isEmpty() ? app::GetProjectDirectory(DataDirectory(), GetProjectName())
                                   : app::DirectoryOfPath(GetPathName());
}

bool CKelpieDoc::SaveAtExit()
{
    // The flag is set before saving, so a failed save is not tried again at destruction.
    m_savedAtExit = true;
    return SaveIntoOwnFolder();
}

bool CKelpieDoc::SaveModified()
{
    // Manual documents report success without saving anything.
    return m_lifecycle != Lifecycle::Automatic || SaveIntoOwnFolder();
}

bool CKelpieDoc::SaveIntoOwnFolder()
{
    // A detached document has nothing to save, and that counts as success, so callers go on.
    if (IsDetached())
        return true;
    if (SaveProjectData(DataFilesDirectory()))
        return true;
    Report(QStringLiteral("Failed to save the project \"%1\": %2").arg(GetProjectName(), SaveError()));
    return false;
}

void CKelpieDoc::ArchiveHeader(CArchiveWriter& archive)
{
    // The magic text comes first; the reader keeps what it read in m_storedMagic without comparing
    // it.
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
    // Read only to move past it, so the next four reads land on their own texts.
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

bool CKelpieDoc::WriteProjectData(CArchiveFileSet& save, const QString& path)
{
    const QString directory = app::DirectoryOfPath(path);
    // A path without a directory gives false before any file is written.
    if (directory.isEmpty())
        return false;
    // The && chain skips the remaining files at the first failed Write. The organizer holds the
    // five lists back to back in A to E order, as the reader expects.
    return save.Write(directory + app::kSearchResultsFile, [this](CArchiveWriter& a) {
        m_searchResults.Serialize(a);
    }) && save.Write(directory + app::kSitePopFile, [this](CArchiveWriter& a) {
        m_sitePopData.Serialize(a);
    }) && save.Write(directory + app::kOrganizerFile, [this](CArchiveWriter& a) {
        for (const CUndoStringArray& list : m_keywordLists)
            keywords::ArchiveList(list, a);
    });
}

bool CKelpieDoc::LoadProjectData(const QString& path)
{
    const QString directory = app::DirectoryOfPath(path);
    if (directory.isEmpty())
        return false;
    // A missing data file keeps the member as it is; one that breaks makes the project damaged.
    CArchiveReportList failures;
    // Only the first failure text is kept as the cause. Returning false lets each check below end
    // the load in one statement.
    const auto damaged = [this, &failures](const QString& file) {
        m_damagedFile = file;
        m_damageCause = failures.Texts().value(0);
        return false;
    };
    // Any other status, such as a missing file, is not damage, and loading goes on.
    const auto broken = [](ArchiveReadStatus status) {
        return status == ArchiveReadStatus::Broken || status == ArchiveReadStatus::Stopped;
    };
    if (broken(m_searchResults.LoadFromFile(directory + app::kSearchResultsFile, failures)))
        return damaged(app::kSearchResultsFile);
    // The derived tables are rebuilt from the loaded rows with their stored pivot before the next
    // file is read.
    m_searchResults.RebuildDerivedTables(m_searchResults.GetPivot());
    if (broken(m_sitePopData.LoadFromFile(directory + app::kSitePopFile, failures)))
        return damaged(app::kSitePopFile);
    // The lists are read into locals, so a broken or missing organizer file leaves m_keywordLists
    // as they were.
    std::array<CUndoStringArray, 5> lists;
    const ArchiveReadStatus organizer =
        tables::ReadArchiveFile(directory + app::kOrganizerFile, failures, [&lists](CArchiveReader& archive) {
            for (CUndoStringArray& list : lists) {
                if (!keywords::ArchiveList(list, archive))
                    return;
            }
            // Bytes after the fifth list: the counts before them were not the stored ones.
            if (!archive.AtEnd())
                throw CArchiveException(CArchiveException::Cause::Generic);
        });
    if (broken(organizer))
        return damaged(app::kOrganizerFile);
    // Only a whole read replaces the lists. Each replaced list gets a snapshot of its loaded state
    // as its undo baseline.
    if (organizer == ArchiveReadStatus::Whole) {
        for (size_t i = 0; i < lists.size(); ++i) {
            m_keywordLists[i].SetStored(lists[i].Stored());
            m_keywordLists[i].SaveSnapshot();
        }
    }
    return true;
}

bool CKelpieDoc::ResetData()
{
    m_searchResults.Clear(true);
    m_searchResults.SetPivot(QString());
    m_searchResults.RebuildDerivedTables(QString());
    for (CPhraseList& phrases : m_searchResults.m_phraseLists)
        phrases.clear();
    for (CUndoStringArray& list : m_keywordLists)
        list = CUndoStringArray();
    m_reserved1.clear();
    m_reserved2.clear();
    m_storedMagic.clear();
    m_marketRegion = research::kDefaultMarketRegion;
    m_language = QStringLiteral("en");
    m_sitePopData.Clear(true);
    m_sitePopData.SetPivot(QString());
    m_pageLinks.Clear(true);
    m_pageLinks.SetPivot(QString());
    m_ownSiteTexts.clear();
    return true;
}

bool CKelpieDoc::CopyProjectFiles(const QString& fromPath, const QString& toPath)
{
    const QString from = app::DirectoryOfPath(fromPath);
    const QString to = app::DirectoryOfPath(toPath);
    if (from.isEmpty() || to.isEmpty())
        return false;
    // Only the search results and organizer files are copied this way; sitepop.bin is not among
    // them.
    for (const QString& name : {app::kSearchResultsFile, app::kOrganizerFile}) {
        // A source and target at the same path are skipped, since a file is not copied onto
        // itself.
        if (from + name == to + name)
            continue;
        // Copied beside the target first, so a failed copy leaves the target as it was.
        const QString partial = QString(to + name + QStringLiteral(".part"));
        // QFile::copy does not overwrite, so a leftover ".part" file from an earlier failed copy
        // is removed first.
        QFile::remove(partial);
        if (!QFile::copy(from + name, partial))
            return false;
        // Replaced in one step: no moment without the target file.
        std::error_code failed;
        // The error_code overload reports failure through failed instead of throwing, and
        // std::filesystem::rename replaces an existing target.
        std::filesystem::rename(partial.toStdString(), QString(to + name).toStdString(), failed);
        if (failed)
            return false;
    }
    // The history may be open: it is copied through the database, its log included.
    const QString history = CHistoryStore::FileName();
    // The same-path test applies here too: an equal path counts as copied.
    return from + history == to + history || CHistoryStore::CopyFile(from + history, to + history);
}
