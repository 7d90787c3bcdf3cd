#pragma once

#include "core/app/ProjectLock.h"

#include <QObject>
#include <QString>
#include <optional>

class CArchiveFileSet;
class CArchiveReader;
class CArchiveWriter;
class CProfile;
class IArchiveReporter;

// The framework's project document: the project's name, its project file and the order in which
// the project file and the data files are saved and loaded. Product documents fill the hooks.
// Messages for the user (file failures included) go to the reporter.
class CBrickyardDoc : public QObject
{
    Q_OBJECT
public:
    // dataDirectory, when given, stands in for the profile's data directory (a command line
    // option for one run).
    CBrickyardDoc(CProfile& profile, IArchiveReporter& reporter, const QString& dataDirectory = QString());
    ~CBrickyardDoc() override;

    // The project's name; "Project Data" for the default project.
    QString GetProjectName() const;
    const QString& GetTitle() const { return m_title; }
    const QString& GetPathName() const { return m_pathName; }
    // The data directory, read anew each time.
    QString DataDirectory() const;

    virtual bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified) { m_modified = modified; }

    // Reads a project file into the document (the platform's open step), after the current
    // project's data were saved (SaveModified). A missing file, or one another process holds, is
    // reported and leaves the document as it was. A project that cannot be read whole (an empty
    // or broken project file, a broken data file) is reported by name and file and opens as
    // nothing: the document is emptied and detached, and its files are left untouched.
    bool OpenDocument(const QString& path);
    // Writes the project file and the data files beside it, all of them or none; failures are
    // reported with their cause.
    bool SaveDocument(const QString& path);
    enum class PlainSave
    {
        Saved,
        Failed,
        NeedsSaveAs, // never saved or read-only: the frame asks for a name (save a copy as)
    };
    PlainSave DoFileSave();

    // The project file (the header) and the data files beside path into one save.
    virtual bool Serialize(CArchiveFileSet& save, const QString& path);
    // Throws when the header is broken. False when a data file could not be read whole.
    virtual bool Serialize(CArchiveReader& archive);

    virtual bool OnAfterSave(const QString& path);
    virtual bool CopyProjectFiles(const QString& fromPath, const QString& toPath);
    // False when a data file could not be read whole (the damage message then names it).
    virtual bool LoadProjectData(const QString& path);
    // The data files beside path, all of them or none; false (SaveError() says why) on failure.
    bool SaveProjectData(const QString& path);
    // Adds the data files beside path to a save.
    virtual bool WriteProjectData(CArchiveFileSet& save, const QString& path);
    virtual bool ResetData();
    // The save-before-continuing check, run before another project replaces this one: true when
    // the document may be replaced.
    virtual bool SaveModified();
    virtual void ArchiveHeader(CArchiveWriter& archive);
    virtual void ArchiveHeader(CArchiveReader& archive);
    // New project under a name (already cleaned) below baseDirectory (or the data directory).
    virtual bool SaveProjectAs(const QString& name, const QString& baseDirectory = QString());
    // A new, empty project under a name, which becomes the open project; the project left keeps
    // its data (SaveModified).
    bool NewProject(const QString& name, const QString& baseDirectory = QString());
    // The current project copied to a new name, which becomes the open project.
    virtual bool SaveProjectCopyAs(const QString& name, const QString& baseDirectory = QString());
    // Opens the project of a name; false when its file is missing or cannot be read.
    bool OpenProject(const QString& name, const QString& baseDirectory = QString());

    // From now on the document holds the lock of the project it has open, so that no other
    // process writes it meanwhile; taking a lock waits up to waitMs for another holder.
    void HoldProjectLocks(int waitMs);
    // True when the data belong to no project folder (a project that could not be read whole,
    // or one another process holds): nothing is saved until the user names a project.
    bool IsDetached() const { return m_detached; }
    // The cause of the last failed save.
    const QString& SaveError() const { return m_saveError; }

    // The settings the document was made with.
    CProfile& Profile() const { return m_profile; }

Q_SIGNALS:
    // A project was read (or a new one made): every view shows the document again, the frame its
    // lists and market region selector.
    void ProjectRead();
    // A project was not opened or saved because another process holds it; refusal says which
    // ("the project is open in another process (pid N)").
    void ProjectLocked(const QString& projectName, const QString& refusal);

protected:
    void Report(const QString& text);
    // The file path, title and recent file entry of a project file.
    void SetPathName(const QString& path);
    // Reads the project file without saving the current project first.
    bool ReadDocument(const QString& path);
    // Takes the lock of path's folder when the document holds locks; false after telling whom.
    bool LockProjectOf(const QString& path);
    // Empties the document and detaches it from every project folder.
    void Detach();
    // What the user is told about a project that could not be read whole.
    QString DamageMessage(const QString& projectName) const;
    // The name is the open project's own (reported): a new project must have another.
    bool IsOpenProjectName(const QString& name, const QString& baseDirectory);

    CProfile& m_profile;
    IArchiveReporter& m_reporter;
    QString m_dataDirectory;
    QString m_projectName;
    QString m_frameworkText2;
    QString m_frameworkText3;
    QString m_title;
    QString m_pathName;
    bool m_modified = false;
    bool m_detached = false;
    // The file that could not be read whole and why, set by LoadProjectData.
    QString m_damagedFile;
    QString m_damageCause;
    QString m_saveError;
    std::optional<int> m_lockWaitMs;
    CProjectLock m_lock;
};
