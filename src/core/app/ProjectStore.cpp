/*
 * Builds the paths of project folders and files, cleans typed names and lists the projects found
 * below a data directory. Names are appended to dataDirectory by plain concatenation, so it has to
 * end in "/".
 */
#include "core/app/ProjectStore.h"
#include "core/text/HtmlText.h"

#include <QDir>
#include <QFileInfo>

namespace app {

QString GetProjectDirectory(const QString& dataDirectory, const QString& name)
{
    if (dataDirectory.isEmpty())
        return QString();
    const QString directory = QString(dataDirectory + name + u'/');
    QDir().mkpath(directory);
    return directory;
}

QString GetProjectFilePath(const QString& dataDirectory, const QString& name, const QString& baseDirectory,
                           bool noCreate)
{
    QString directory;
    if (baseDirectory.isEmpty()) {
        // With noCreate the path is the one GetProjectDirectory would give, but no folder is made.
        if (noCreate)
            directory = dataDirectory.isEmpty() ? QString() : QString(dataDirectory + name + u'/');
        else
            directory = GetProjectDirectory(dataDirectory, name);
    } else {
        QString base = baseDirectory;
        // Unlike the data directory, a base directory gets its slash added: base "/tmp/p" and name
        // "Shop" give "/tmp/p/Shop/Shop.dvq3".
        if (!base.endsWith(u'/'))
            base += u'/';
        directory = base + name + u'/';
        if (!noCreate)
            QDir().mkpath(directory);
    }
    // Reached only with no base directory and an empty data directory.
    if (directory.isEmpty())
        return QString();
    return directory + name + kProjectExtension;
}

QString CleanProjectName(const QString& name)
{
    // The project name rule is the punctuation rule of phrases.
    QString cleaned = name;
    text::PunctuationToSpaces(cleaned);
    return cleaned;
}

QStringList ListProjects(const QString& dataDirectory, const QString& openProjectName)
{
    QStringList names;
    if (dataDirectory.isEmpty())
        return names;
    const QDir dir(dataDirectory);
    // Hidden is included, so folders whose names start with a dot are listed too.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (name.compare(openProjectName, Qt::CaseInsensitive) == 0)
            continue;
        // A folder counts only when it holds a file of its own name, for example "Shop/Shop.dvq3".
        if (QFileInfo(dir.filePath(name + u'/' + name + kProjectExtension)).isFile())
            names << name;
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString DirectoryOfPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // "a/b/c.dvq3" gives "a/b/"; "c.dvq3" gives an empty string.
    return slash < 0 ? QString() : path.left(slash + 1);
}

} // namespace app
