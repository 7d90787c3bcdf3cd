/*
 * Gathers the program's file helpers: the program and documents folders, the split of a path at
 * its last slash or backslash, and the file-dialog folder remembered per extension in the profile.
 * It also reads and writes keyword text. Reading chooses UTF-16 by byte-order mark, otherwise
 * UTF-8, and falls back byte by byte to Windows-1252. Writing turns LF into CR LF and puts a
 * byte-order mark first. Whole files go through QSaveFile, so an existing file is replaced only
 * after a complete write.
 */
#include "core/text/TextFiles.h"
#include "core/settings/Profile.h"
#include "core/settings/ProfileKeys.h"
#include "core/text/Charset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

qsizetype LastSeparator(QStringView path)
{
    // The later of the two separators wins; "a/b\c.txt" gives 3. With neither, -1 makes the
    // callers' +1 equal 0, so FileNamePart returns the whole path and FolderPart an empty string.
    return qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

QString WithCrLf(QStringView text)
{
    QString out;
    // Each LF gains exactly one CR, so the final size is known in advance.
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
    // A short write counts as a failure; an empty array writes zero bytes and succeeds.
    return device.write(bytes) == bytes.size();
}

bool WriteEncoded(QIODevice& device, QStringView text, QStringConverter::Encoding encoding,
                  const QByteArray& mark)
{
    QStringEncoder encoder(encoding);
    const QByteArray bytes = encoder.encode(WithCrLf(text));
    // The mark goes first; when its write fails, the text is not written at all.
    return WriteAll(device, mark) && WriteAll(device, bytes);
}

bool WriteFile(const QString& path, bool (*write)(QIODevice&, QStringView), QStringView text)
{
    // Written beside the old file and swapped in, so a failed write never leaves half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(file, text)) {
        // Discards the temporary file, so commit is never reached with partial content.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

namespace text {

QString GetProgramFolder()
{
    // Without an application object the executable's folder is not known.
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
    // Only an empty stored value defers to the caller; a missing key has already produced the
    // documents-folder pattern.
    return remembered.isEmpty() ? callerPath : remembered;
}

void RememberFileFolder(CProfile& profile, const QString& extension, const QString& chosenPath)
{
    profile.WriteProfileString(ProfileKeys::kFilePathSection, extension,
                               FolderPart(chosenPath) + QStringLiteral("*.") + extension);
}

namespace {

// The length of the valid UTF-8 sequence at p (shortest form, no surrogates, at most U+10FFFF),
// or 0.
qsizetype Utf8SequenceLength(const uchar* p, const uchar* end)
{
    const uchar lead = *p;
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    // The usual continuation range 80..BF, narrowed below for the second byte after some lead
    // bytes.
    uchar low = 0x80;
    uchar high = 0xBF;
    // C0 and C1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 the second byte must be A0 or more, ruling out overlong forms; after ED it must
        // be 9F or less, ruling out the surrogates D800..DFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 the second byte starts at 90 (no overlong form); after F4 it stops at 8F
        // (nothing above U+10FFFF); leads F5 and up fall to the else branch.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the input is invalid, so a truncated last character turns
    // into Windows-1252 characters.
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (qsizetype k = 2; k < length; ++k) {
        if (p[k] < 0x80 || p[k] > 0xBF)
            return 0;
    }
    return length;
}

// The Windows-1252 character of each byte.
const QString& Windows1252Table()
{
    // Built once on first use by decoding all 256 byte values through code page 0; if that does
    // not give exactly 256 units, Latin-1 is used instead, so table[*p] is always in range.
    static const QString table = [] {
        QByteArray bytes(256, '\0');
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        QString decoded;
        text::DecodeBytes(0, bytes, decoded);
        return decoded.size() == 256 ? decoded : QString::fromLatin1(bytes);
    }();
    return table;
}

} // namespace

QString DecodeKeywordText(QByteArrayView bytes)
{
    // A UTF-16 mark decides for the whole text; the two mark bytes are dropped and no UTF-8 check
    // follows.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                            : QStringConverter::Utf16BE);
        return decoder.decode(bytes.sliced(2));
    }
    // Removed before the validity check, so a UTF-8 mark never reaches the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    // Valid stretches as UTF-8, every other byte as Windows-1252.
    const QString& table = Windows1252Table();
    QString text;
    text.reserve(bytes.size());
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = p + bytes.size();
    const uchar* run = p;
    // run marks the start of the current valid stretch. Valid sequences are stepped over and
    // copied only when an invalid byte or the end closes the stretch. For "a\xE9b", E9 needs a
    // continuation byte but 'b' is below 0x80, so "a" is copied, then table[0xE9], and run
    // restarts at 'b'.
    while (p < end) {
        const qsizetype length = Utf8SequenceLength(p, end);
        if (length > 0) {
            p += length;
            continue;
        }
        text += QString::fromUtf8(reinterpret_cast<const char*>(run), p - run);
        text += table[*p];
        run = ++p;
    }
    text += QString::fromUtf8(reinterpret_cast<const char*>(run), p - run);
    return text;
}

qsizetype ReadTextFile(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    text = DecodeKeywordText(file.readAll());
    // The count after decoding, so an empty file also returns 0; unlike a file that cannot be
    // opened, it still replaces text.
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
    // The write function is passed in, so both encodings share the save-and-swap logic in
    // WriteFile.
    return WriteFile(path, &WriteUnicodeText, text);
}

bool WriteUtf8TextFile(const QString& path, QStringView text)
{
    return WriteFile(path, &WriteUtf8Text, text);
}

} // namespace text
