/*
 * Gives commands their icons. A command with a freedesktop meaning takes that name from the icon
 * theme, with the light theme set up before the first look-up unless UseIconTheme ran already. A
 * command with a badge mark gets a letter badge drawn in code when it has no theme name or the
 * theme lacks the icon. ApplicationIcon draws the program's own icon at several sizes.
 */
#include "gui/widgets/CommandIcons.h"

#include "core/app/CommandId.h"
#include "core/keywords/KeywordCommands.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap DrawBadge(const QString& mark, const QColor& colour, int size)
{
    // Flat like the theme icons beside them: one colour, a thin rim, the mark in white.
    QPixmap pixmap(size, size);
    // Transparent, so only the rounded square shows.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(QPen(colour.darker(130), 1.0));
    const qreal radius = size / 6.0;
    // Inset by 1.5 so the 1-pixel rim lies whole inside the pixmap; the corner radius grows with
    // the size, e.g. 4 at 24 pixels.
    painter.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), radius, radius);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Marks longer than one character get a smaller font: at 24 pixels, 9 pixels for two
    // characters against 14 for one.
    font.setPixelSize(mark.size() > 1 ? size * 4 / 10 : size * 6 / 10);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, mark);
    return pixmap;
}

// The freedesktop icon name of each command that has a meaning in the icon naming rules.
const char* ThemeNameOf(int command)
{
    switch (command) {
    case kCmdNew:
    case kCmdNewProject:
    case kCmdDbNew:
        return "document-new";
    case kCmdOpen:
    case kCmdOpenProject:
    case kCmdDbOpen:
        return "document-open";
    case kCmdSave:
        return "document-save";
    case kCmdSaveProjectCopyAs:
        return "document-save-as";
    case kCmdSetDataStorePath:
    case kCmdDbImportFolder:
        return "folder-open";
    case kCmdSystemMenu:
        return "application-menu";
    case kCmdSendToTray:
        return "window-minimize";
    case kCmdExit:
        return "application-exit";
    case kCmdToggleHelp:
    case kCmdViewHelp:
    case kCmdHideHelp:
    case kCmdKnowledgeBase:
        return "help-contents";
    case kCmdKeywordDatabase:
        return "server-database";
    case kCmdDbImportCsv:
    case kCmdKwImport:
        return "document-import";
    case kCmdAppSettings:
        return "configure";
    case kCmdCopySelectedKeywords:
    case kCmdCopyAllKeywords:
    case kCmdKwEditCopy:
        return "edit-copy";
    case kCmdToggleTaskPanelTheme:
        return "preferences-desktop-theme";
    case kCmdDeleteSelectedBaseKeywords:
        return "edit-delete";
    case kCmdDeleteAllBaseKeywords:
        return "edit-clear-all";
    case kCmdLookupBaseKeywordAgain:
        return "view-refresh";
    case kCmdBaseListColorsAndFonts:
        return "format-text-color";
    case kCmdSummaryReportHtml:
        return "text-html";
    case kCmdSummaryReportPdf:
    case kCmdTopSitesPdf:
    case kCmdTopUrlsPdf:
        return "application-pdf";
    case kCmdFind:
        return "edit-find";
    case kCmdFindAgain:
        return "go-down-search";
    case kCmdStopAll:
        return "process-stop";
    case kCmdHomePage:
    case kCmdSocialPage:
        return "go-home";
    case kCmdExtras:
    case kCmdMoreTools:
        return "applications-other";
    case kCmdShare:
        return "emblem-shared";
    case kCmdFollow:
        return "mail-message-new";
    case kCmdNewsFeed:
        return "application-rss+xml";
    case kCmdAbout:
        return "help-about";
    case kCmdCustomize:
    case kCmdCustomizeQuickAccess:
        return "configure-toolbars";
    case kCmdKwAdd:
        return "list-add";
    case kCmdKwPaste:
        return "edit-paste";
    case kCmdKwUndo:
        return "edit-undo";
    default:
        // No theme name: the caller tries a badge instead.
        return nullptr;
    }
}

// Set by UseIconTheme; until then CommandIcon calls it with the light theme before its first theme
// look-up.
bool g_iconThemeSet = false;

struct Mark
{
    const char* text;
    QRgb colour;
};

// Commands without a freedesktop meaning keep a drawn badge.
Mark MarkOf(int command)
{
    // The two colours group the badges, so the same letter can tell two commands apart, as with
    // the two "G" marks.
    constexpr QRgb web = 0x6a4fb3, data = 0x1f8a8a;
    switch (command) {
    case kCmdGoogleKwt:
        return {"G", data};
    case kCmdSearchGoogle:
        return {"G", web};
    case kCmdSearchYahoo:
        return {"Y", web};
    case kCmdSearchBing:
        return {"B", web};
    case kCmdMarketRegion:
        return {"@", data};
    case kCmdSiteBox:
        return {"S", data};
    case kCmdPositionHistory:
        return {"H", data};
    case kCmdVisibilityChart:
        return {"V", data};
    case kCmdRunLog:
        return {"R", data};
    default:
        // A null text means no badge, and CommandIcon returns an empty icon.
        return {nullptr, 0};
    }
}

} // namespace

QIcon BadgeIcon(const QString& mark, const QColor& colour)
{
    QIcon icon;
    // Three sizes let QIcon pick the pixmap nearest each requested size.
    for (int size : {16, 24, 32})
        icon.addPixmap(DrawBadge(mark, colour, size));
    return icon;
}

QIcon CommandIcon(int command)
{
    if (const char* name = ThemeNameOf(command)) {
        if (!g_iconThemeSet)
            UseIconTheme(false);
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
        // A null icon means neither the theme nor its fallback has the name, and the badge is
        // tried.
        if (!icon.isNull())
            return icon;
    }
    const Mark mark = MarkOf(command);
    if (!mark.text)
        return {};
    return BadgeIcon(QString::fromUtf8(mark.text), QColor::fromRgb(mark.colour));
}

void UseIconTheme(bool dark)
{
    // A desktop's own theme wins; ours fills its gaps, or stands in where there is none.
    static const QString desktopTheme = QIcon::themeName();
    // The bare hicolor theme counts as no desktop theme.
    static const bool hasDesktopTheme = !desktopTheme.isEmpty() && desktopTheme != QStringLiteral("hicolor");
    QStringList paths = QIcon::themeSearchPaths();
    // The built-in themes are in the resources; their path is added only once.
    if (!paths.contains(QStringLiteral(":/icons"))) {
        paths.append(QStringLiteral(":/icons"));
        QIcon::setThemeSearchPaths(paths);
    }
    g_iconThemeSet = true;
    const QString ours = dark ? QStringLiteral("fernbrook-dark") : QStringLiteral("fernbrook-light");
    // With a desktop theme ours is only the fallback, looked up for names the desktop lacks;
    // otherwise ours becomes the theme.
    if (hasDesktopTheme)
        QIcon::setFallbackThemeName(ours);
    else
        QIcon::setThemeName(ours);
}

QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2f, 0x7d, 0x4a));
        painter.drawEllipse(QRectF(0, 0, size, size));
        // A fern frond: a stem with leaflets on both sides.
        painter.setPen(QPen(QColor(0xe8, 0xf5, 0xe0), qMax(1.0, size / 20.0), Qt::SolidLine, Qt::RoundCap));
        const qreal cx = size / 2.0;
        painter.drawLine(QPointF(cx, size * 0.85), QPointF(cx, size * 0.15));
        // Five pairs of leaflets climb the stem and shorten: at 64 pixels the lowest sits at y 48
        // reaching 17.9 each way, the top one at y 14.7 reaching 7.7; each slopes up by 0.08 of
        // the size.
        for (int i = 0; i < 5; ++i) {
            const qreal y = size * (0.75 - i * 0.13);
            const qreal reach = size * (0.28 - i * 0.04);
            painter.drawLine(QPointF(cx, y), QPointF(cx - reach, y - size * 0.08));
            painter.drawLine(QPointF(cx, y), QPointF(cx + reach, y - size * 0.08));
        }
        // Painting is ended before the pixmap is added, so the painter is no longer active on it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
