#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

class CProfile;
class QIODevice;

namespace text {

// The folder of the program's executable, ending in "/"; "/" alone when it is not known.
QString GetProgramFolder();

// The user's documents folder (the home folder when there is none), ending in "/".
QString DocumentsFolder();

// The part of a path after its last "/" or "\", or the whole path when it has neither.
QString FileNamePart(QStringView path);

// The folder part of a path up to and including its last "/" or "\" (empty when it has neither).
QString FolderPart(QStringView path);

// The remembered start of the file dialog for an extension ("File Path" section, the key compared
// without regard to case): a folder + "*." + extension; the user's documents folder when none is
// stored.
QString RememberedFilePattern(const CProfile& profile, const QString& extension);

// What a file dialog for the extension starts with: the remembered pattern, or the caller's path
// when the stored value is empty.
QString InitialDialogPath(const CProfile& profile, const QString& extension, const QString& callerPath);

// Remembers the folder of the chosen file for the extension.
void RememberFileFolder(CProfile& profile, const QString& extension, const QString& chosenPath);

// Keyword text as every reader of keywords takes it (files, pasted text, standard input): UTF-16
// after its byte-order mark (FF FE little-endian, FE FF big-endian), otherwise UTF-8 with or without
// its mark; bytes that are no valid UTF-8 are read as Windows-1252 one by one, so an 8-bit file
// reads as before and a stray byte spoils nothing around it. The mark is dropped.
QString DecodeKeywordText(QByteArrayView bytes);

// Reads a keyword text file (DecodeKeywordText). Returns the length in characters; 0 and text
// unchanged when the file cannot be opened.
qsizetype ReadTextFile(const QString& path, QString& text);

// Writes text as UTF-16LE with a byte-order mark, every LF as CR LF. False when the file cannot be
// written completely (an existing file is then left as it was).
bool WriteUnicodeTextFile(const QString& path, QStringView text);

// Writes text as UTF-8 with a byte-order mark, every LF as CR LF.
bool WriteUtf8TextFile(const QString& path, QStringView text);

// The same onto an open device; false when a write fails.
bool WriteUnicodeText(QIODevice& device, QStringView text);
bool WriteUtf8Text(QIODevice& device, QStringView text);

} // namespace text
