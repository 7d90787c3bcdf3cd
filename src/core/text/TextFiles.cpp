#include "core/text/TextFiles.h"
#include "core/settings/Profile.h"
#include "core/settings/ProfileKeys.h"
#include "core/text/Charset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringEncoder>

namespace {

qsizetype LastSeparator(QStringView path)
{
    return qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

QString WithCrLf(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.count(u'\n'));
    for (const QChar c : text) {
        if (c == u'\n')
            out += u'\r';
        out += c;
    }
    return out;
}

bool WriteAll(QIODevice& device, const QByteArray& bytes)
{
    return device.write(bytes) == bytes.size();
}

bool WriteEncoded(QIODevice& device, QStringView text, QStringConverter::Encoding encoding,
                  const QByteArray& mark)
{
    QStringEncoder encoder(encoding);
    const QByteArray bytes = encoder.encode(WithCrLf(text));
    return WriteAll(device, mark) && WriteAll(device, bytes);
}

bool WriteFile(const QString& path, bool (*write)(QIODevice&, QStringView), QStringView text)
{
    // Written beside the old file and swapped in, so a failed write never leaves half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(file, text)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

namespace text {

QString GetProgramFolder()
{
    QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (folder.isEmpty())
        return QStringLiteral("/");
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString DocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString FileNamePart(QStringView path)
{
    return path.mid(LastSeparator(path) + 1).toString();
}

QString FolderPart(QStringView path)
{
    return path.left(LastSeparator(path) + 1).toString();
}

QString RememberedFilePattern(const CProfile& profile, const QString& extension)
{
    const QString fallback = DocumentsFolder() + QStringLiteral("*.") + extension;
    return profile.GetProfileString(ProfileKeys::kFilePathSection, extension, fallback);
}

QString InitialDialogPath(const CProfile& profile, const QString& extension, const QString& callerPath)
{
    const QString remembered = RememberedFilePattern(profile, extension);
    return remembered.isEmpty() ? callerPath : remembered;
}

void RememberFileFolder(CProfile& profile, const QString& extension, const QString& chosenPath)
{
    profile.WriteProfileString(ProfileKeys::kFilePathSection, extension,
                               FolderPart(chosenPath) + QStringLiteral("*.") + extension);
}

qsizetype ReadTextFile(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xFE")) {
        const qsizetype units = (bytes.size() - 2) / 2;
        QString decoded(units, Qt::Uninitialized);
        for (qsizetype i = 0; i < units; ++i) {
            const auto low = static_cast<unsigned char>(bytes[2 + 2 * i]);
            const auto high = static_cast<unsigned char>(bytes[3 + 2 * i]);
            decoded[i] = QChar(char16_t(low | (high << 8)));
        }
        text = decoded;
        return text.size();
    }
    QString decoded;
    if (!DecodeBytes(0, bytes, decoded))
        return 0;
    text = decoded;
    return text.size();
}

bool WriteUnicodeText(QIODevice& device, QStringView text)
{
    return WriteEncoded(device, text, QStringConverter::Utf16LE, QByteArray("\xFF\xFE"));
}

bool WriteUtf8Text(QIODevice& device, QStringView text)
{
    return WriteEncoded(device, text, QStringConverter::Utf8, QByteArray("\xEF\xBB\xBF"));
}

bool WriteUnicodeTextFile(const QString& path, QStringView text)
{
    return WriteFile(path, &WriteUnicodeText, text);
}

bool WriteUtf8TextFile(const QString& path, QStringView text)
{
    return WriteFile(path, &WriteUtf8Text, text);
}

} // namespace text
