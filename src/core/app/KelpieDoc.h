#pragma once

#include "core/app/BrickyardDoc.h"
#include "core/keywords/UndoStringArray.h"
#include "core/research/SearchResultTableData.h"
#include "core/sitepop/SitePopData.h"

#include <array>

// The research project document: every table and keyword list of the open project, the market
// region and language of the look-ups, and the three data files beside the project file
// ("seresults.bin", "sitepop.bin", "organizer.bin"). It never counts as modified, so it never
// asks whether to save changes: its data are saved when another project is opened and at the end.
class CKelpieDoc : public CBrickyardDoc
{
    Q_OBJECT
public:
    enum class Lifecycle
    {
        Automatic, // the default project's data loaded now and saved on destruction
        Manual,    // for tools that open and save projects themselves
    };

    CKelpieDoc(CProfile& profile, IArchiveReporter& reporter, Lifecycle lifecycle = Lifecycle::Automatic,
               const QString& dataDirectory = QString());
    ~CKelpieDoc() override;

    bool IsModified() const override { return false; }
    void SetModifiedFlag(bool) override {}

    bool CopyProjectFiles(const QString& fromPath, const QString& toPath) override;
    // A data file that cannot be read whole gives false; the members may then hold part of it.
    bool LoadProjectData(const QString& path) override;
    bool WriteProjectData(CArchiveFileSet& save, const QString& path) override;
    // Empties every member, as a new document is.
    bool ResetData() override;
    // Saves the open project's data into its folder (as at the end) in the automatic lifecycle.
    bool SaveModified() override;
    using CBrickyardDoc::ArchiveHeader;
    void ArchiveHeader(CArchiveWriter& archive) override;
    // All six texts are read before any member changes.
    void ArchiveHeader(CArchiveReader& archive) override;

    // Saves the project's data (without the project file) into its directory, as at program end;
    // a detached document saves nothing.
    bool SaveAtExit();
    // The directory the project's data are saved to: beside its project file, or the default
    // project's directory.
    QString DataFilesDirectory() const;

    // The members in their stored order; views bind to them and never own them.
    CSearchResultTableData m_searchResults;
    std::array<CUndoStringArray, 5> m_keywordLists; // A to E
    QString m_reserved1;
    QString m_reserved2;
    QString m_storedMagic;
    QString m_marketRegion = QStringLiteral("us:United States");
    QString m_language = QStringLiteral("en");
    CSitePopData m_sitePopData;
    CSimplePivotedTableData m_pageLinks; // not stored
    QStringList m_ownSiteTexts;          // not stored

Q_SIGNALS:
    // What changed, emitted by the code that changed it, for the views that show it; a project
    // read (ProjectRead) changes everything.
    // The base keywords, their competition tables and the suggestions.
    void ResultsChanged();
    // The entries of one keyword list (0 to 4: A to E).
    void KeywordListChanged(int list);
    // The tracked sites, the selected site and what is shown of it (its links, its page's phrases).
    void SitesChanged();
    // The figures of one tracked site.
    void SiteRowChanged(int row);

private:
    bool SaveIntoOwnFolder();

    Lifecycle m_lifecycle;
    bool m_savedAtExit = false;
};

namespace app {

inline const QString kSearchResultsFile = QStringLiteral("seresults.bin");
inline const QString kSitePopFile = QStringLiteral("sitepop.bin");
inline const QString kOrganizerFile = QStringLiteral("organizer.bin");

} // namespace app
