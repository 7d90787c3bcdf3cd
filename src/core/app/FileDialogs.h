#pragma once

#include <QString>

class CProfile;
class IFrameUi;

// The program's named file dialogs. Each starts in the folder last used for its extension and
// remembers the folder of the file chosen.
struct NamedFileDialog
{
    bool open = true;
    QString title; // empty: the platform's own title
    QString extension;
    QString filter;
};

namespace FileDialogs {
extern const NamedFileDialog ImportKeywords;
extern const NamedFileDialog SaveText;
extern const NamedFileDialog SaveCsv;
extern const NamedFileDialog SavePdf;
extern const NamedFileDialog OpenDatabase;
extern const NamedFileDialog SaveHtml;
extern const NamedFileDialog CreateDatabase;
extern const NamedFileDialog ImportCsv;
} // namespace FileDialogs

namespace app {

// The chosen path, or empty when cancelled (the profile then stays as it was).
QString ShowFileDialog(IFrameUi& ui, CProfile& profile, const NamedFileDialog& dialog,
                       const QString& callerPath = QString());

// Ask with the save-text, save-CSV or save-HTML dialog and write the text (UTF-16 for text and
// CSV, UTF-8 for HTML); false when cancelled or not written.
bool SaveTextFile(IFrameUi& ui, CProfile& profile, const QString& text);
bool SaveCsvFile(IFrameUi& ui, CProfile& profile, const QString& text);
bool SaveHtmlFile(IFrameUi& ui, CProfile& profile, const QString& text);

} // namespace app
