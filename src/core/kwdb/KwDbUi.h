#pragma once

#include <QString>
#include <optional>

// What the keyword database asks of its user: the GUI answers with dialogs, the command line
// with its streams, tests with fixed answers. Every method has a silent default.
class IKwDbUi
{
public:
    virtual ~IKwDbUi() = default;

    // A value for a "{UITEXT:title|prompt}" field of a query template; none when cancelled.
    virtual std::optional<QString> AskText(const QString& title, const QString& prompt)
    {
        return std::nullopt;
    }
    // A message box with an OK button.
    virtual void ShowMessage(const QString& text) {}
    // The read-only list of import errors, with the fixed prompt above it.
    virtual void ShowErrorList(const QString& prompt, const QString& text) {}

    // The progress window of long loops. SetProgress returns false once the user pressed Cancel.
    virtual void BeginProgress(const QString& title) {}
    virtual void SetProgressTitle(const QString& title) {}
    virtual bool SetProgress(int percent) { return true; }
    virtual void EndProgress() {}
};
