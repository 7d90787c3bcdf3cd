#pragma once

#include <QObject>
#include <QString>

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

    // Reads a project file into the document (the platform's open step). A missing or broken
    // file is reported and leaves the document as it was; an empty file loads nothing.
    bool OpenDocument(const QString& path);
    // Writes the project file and the data files beside it; failures are reported.
    bool SaveDocument(const QString& path);
    enum class PlainSave
    {
        Saved,
        Failed,
        NeedsSaveAs, // never saved or read-only: the frame asks for a name (save a copy as)
    };
    PlainSave DoFileSave();

    // The header, then the data files beside path; false when a data file failed.
    virtual bool Serialize(CArchiveWriter& archive, const QString& path);
    // Throws when the header is broken; the document then stays as it was.
    virtual void Serialize(CArchiveReader& archive);

    virtual bool OnAfterSave(const QString& path);
    virtual bool CopyProjectFiles(const QString& fromPath, const QString& toPath);
    virtual bool LoadProjectData(const QString& path);
    virtual bool SaveProjectData(const QString& path);
    // Empties the document's data.
    virtual bool ResetData();
    // Before another project takes the document's place; false when the data could not be kept.
    virtual bool LeaveProject() { return true; }
    virtual void ArchiveHeader(CArchiveWriter& archive);
    virtual void ArchiveHeader(CArchiveReader& archive);
    // New project under a name (already cleaned) below baseDirectory (or the data directory).
    virtual bool SaveProjectAs(const QString& name, const QString& baseDirectory = QString());
    // A new, empty project under a name, which becomes the open project; the project left keeps
    // its data (LeaveProject).
    bool NewProject(const QString& name, const QString& baseDirectory = QString());
    // The current project copied to a new name, which becomes the open project.
    virtual bool SaveProjectCopyAs(const QString& name, const QString& baseDirectory = QString());
    // Opens the project of a name; false when its file is missing or cannot be read.
    bool OpenProject(const QString& name, const QString& baseDirectory = QString());

    void UpdateAllViews(QObject* sender, qint64 hint = 0, QObject* hintObject = nullptr);
    // The settings the document was made with.
    CProfile& Profile() const { return m_profile; }

Q_SIGNALS:
    // Views redraw (all but the sender) on this.
    void Updated(QObject* sender, qint64 hint, QObject* hintObject);
    // A project was read: the frame refreshes its lists and market region selector.
    void ProjectRead();

protected:
    void Report(const QString& text);
    // The file path, title and recent file entry of a project file.
    void SetPathName(const QString& path);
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
};
