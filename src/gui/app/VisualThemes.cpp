/*
 * Maps theme command ids to a set of colours and applies them across the application: the Fusion
 * style, a palette built from the Look, and the icon theme. It also puts a style sheet on the
 * given frame that targets widgets named commandBar, commandPages, commandGroup, groupCaption,
 * commandTabs and taskPanel. LookOf picks the colours, StyleSheetOf turns them into the sheet, and
 * KnownThemeCommand first folds ids outside the theme range into the silver command. The link,
 * placeholder and disabled colours and the icon set depend only on IsDarkTheme.
 */
#include "gui/app/VisualThemes.h"

#include "core/app/CommandId.h"
#include "gui/widgets/CommandIcons.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

namespace {

// One theme's colours. flat removes the group corner radius and takes the group border from window
// instead of bar.
struct Look
{
    QColor window;
    QColor base;
    QColor text;
    QColor button;
    QColor accent;
    QColor bar;      // the command bar's background
    QColor groupTop; // the groups' gradient
    QColor groupBottom;
    QColor caption; // the group captions
    bool flat = false;
};

// The braces fill fields in declaration order: window, base, text, button, accent, bar, groupTop,
// groupBottom, caption, then flat. The silver ids and any id that matches nothing fall through to
// the last return. Ids from kCmdThemeWhite to kCmdThemeWhiteLast share one flat white look.
Look LookOf(int command)
{
    switch (command) {
    case kCmdThemeBlue:
    case kCmdThemeBlue2010:
        return {"#dfe9f5", "#ffffff", "#15283c", "#e4edf8", "#2b579a",
                "#c4d7ef", "#eef4fb", "#d3e2f4", "#15428b"};
    case kCmdThemeBlack:
    case kCmdThemeBlack2010:
        return {"#2d2d30", "#1e1e1e", "#e6e6e6", "#3a3a3d", "#3d8ee0",
                "#252526", "#45454a", "#333337", "#c8c8c8"};
    case kCmdThemeAqua:
        return {"#e3f1f2", "#ffffff", "#0f2e33", "#e8f4f5", "#1d8a99",
                "#c7e6e9", "#f0f9fa", "#d5ecee", "#145c66"};
    case kCmdThemeSilver:
    case kCmdThemeSilver2010:
        break;
    default:
        if (command >= kCmdThemeWhite && command <= kCmdThemeWhiteLast)
            return {"#ffffff", "#ffffff", "#202020", "#f7f7f7", "#2b7cd3",
                    "#ffffff", "#ffffff", "#ffffff", "#505050", true};
        break;
    }
    return {"#eceef2", "#ffffff", "#1b1b1b", "#f1f2f5", "#4a6f9c",
            "#dde1e7", "#f8f9fb", "#e2e5ea", "#3c4858"};
}

QString StyleSheetOf(const Look& look)
{
    // The border is a darker shade of the bar, or of the window for flat looks. darker(112)
    // divides brightness by 1.12, so white #ffffff becomes about #e4e4e4.
    const QString border = look.flat ? look.window.darker(112).name() : look.bar.darker(125).name();
    // %1 (the bar colour) paints the bar, the pages and the task panel alike. %6 is the group
    // corner radius: 0 for flat looks, 3 otherwise.
    return QStringLiteral(
               "#commandBar { background: %1; }"
               "#commandPages { background: %1; }"
               "#commandGroup { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);"
               " border: 1px solid %4; border-radius: %6px; }"
               "#groupCaption { color: %5; font-size: 11px; }"
               "#commandTabs::tab { padding: 3px 12px; }"
               "#taskPanel { background: %1; }")
        .arg(look.bar.name(), look.groupTop.name(), look.groupBottom.name(), border, look.caption.name(),
             QString::number(look.flat ? 0 : 3));
}

} // namespace

int KnownThemeCommand(int command)
{
    // The range check relies on the theme ids being contiguous; any other value, such as 0,
    // becomes the silver command.
    return command >= kCmdThemeBlue && command <= kCmdThemeWhiteLast ? command : kCmdThemeSilver;
}

bool IsDarkTheme(int command)
{
    // Only the two black ids count as dark. An unknown id is therefore light, which matches the
    // silver look it is mapped to.
    return command == kCmdThemeBlack || command == kCmdThemeBlack2010;
}

void ApplyVisualTheme(int command, QWidget* frame)
{
    const Look look = LookOf(KnownThemeCommand(command));
    // Fusion draws from the application palette, so the colours set below take effect on every
    // platform.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Starts from a default palette; any role not set here keeps its default.
    QPalette palette;
    palette.setColor(QPalette::Window, look.window);
    palette.setColor(QPalette::WindowText, look.text);
    palette.setColor(QPalette::Base, look.base);
    palette.setColor(QPalette::AlternateBase, look.window);
    palette.setColor(QPalette::Text, look.text);
    palette.setColor(QPalette::Button, look.button);
    palette.setColor(QPalette::ButtonText, look.text);
    palette.setColor(QPalette::Highlight, look.accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, look.base);
    palette.setColor(QPalette::ToolTipText, look.text);
    palette.setColor(QPalette::Link, IsDarkTheme(command) ? look.accent.lighter(130) : look.accent);
    // A factor below 100 makes lighter() darken, so 70 dims the light text of dark themes. 250
    // turns the dark text of light themes into a pale grey.
    palette.setColor(QPalette::PlaceholderText, look.text.lighter(IsDarkTheme(command) ? 70 : 250));
    const QColor disabled = IsDarkTheme(command) ? QColor("#7a7a7a") : QColor("#9a9a9a");
    palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    QApplication::setPalette(palette);
    UseIconTheme(IsDarkTheme(command));
    // With no frame only the style, palette and icons change; no style sheet is applied.
    if (frame)
        frame->setStyleSheet(StyleSheetOf(look));
}
