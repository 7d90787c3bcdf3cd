/*
 * Draws command icons at run time instead of loading image files. MarkOf maps a command number to
 * a short mark text and a category colour. DrawBadge paints that mark on a rounded,
 * gradient-filled square. BadgeIcon bundles 16, 24 and 32 pixel renderings, which cover the small
 * and large button icon sizes. A command with no mark gets an empty icon. ApplicationIcon paints a
 * separate round fern emblem at five sizes.
 */
#include "gui/app/CommandIcons.h"

#include "core/app/CommandId.h"
#include "core/keywords/KeywordCommands.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

// The rectangle is inset by half a pixel so a 1-pixel border falls on whole pixels instead of
// blurring across two.
QPixmap DrawBadge(const QString& mark, const QColor& colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, colour.lighter(135));
    fill.setColorAt(1, colour.darker(115));
    painter.setBrush(fill);
    // The border is thicker only at 32 pixels and above, so it stays in proportion to the badge.
    painter.setPen(QPen(colour.darker(150), size >= 32 ? 1.5 : 1.0));
    const qreal radius = size / 5.0;
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), radius, radius);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Marks of two or more characters shrink so they fit. With integer arithmetic, a 16-pixel
    // badge gets 9-pixel text for "S" but 6-pixel text for "S+"; at 32 pixels the sizes are 19 and
    // 12.
    font.setPixelSize(mark.size() > 1 ? size * 4 / 10 : size * 6 / 10);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, mark);
    return pixmap;
}

struct Mark
{
    const char* text;
    QRgb colour;
};

// Commands share a colour by category, and several commands share the same mark. A command without
// a case gets a null text, which CommandIcon turns into an empty icon.
Mark MarkOf(int command)
{
    constexpr QRgb file = 0x2e6db4, help = 0x3a8c3a, web = 0x6a4fb3, stop = 0xc0392b, research = 0xd4801c,
                   data = 0x1f8a8a, view = 0x55606e, keywords = 0x2f7d4a;
    switch (command) {
    case kCmdNew:
    case kCmdNewProject:
        return {"+", file};
    case kCmdOpen:
    case kCmdOpenProject:
        return {"O", file};
    case kCmdSave:
        return {"S", file};
    case kCmdSaveProjectCopyAs:
        return {"S+", file};
    case kCmdSetDataStorePath:
        return {"D", file};
    case kCmdSystemMenu:
        return {"F", file};
    case kCmdSendToTray:
        return {"_", view};
    case kCmdExit:
        return {"X", stop};
    case kCmdToggleHelp:
    case kCmdViewHelp:
        return {"?", help};
    case kCmdHideHelp:
        return {"?-", help};
    case kCmdKeywordDatabase:
        return {"DB", data};
    case kCmdDbNew:
        return {"+", data};
    case kCmdDbOpen:
        return {"O", data};
    case kCmdDbImportCsv:
        return {"CSV", data};
    case kCmdDbImportFolder:
        return {"F", data};
    case kCmdGoogleKwt:
        return {"G", data};
    case kCmdAppSettings:
        return {"Set", view};
    case kCmdCopySelectedKeywords:
        return {"C", research};
    case kCmdCopyAllKeywords:
        return {"CA", research};
    case kCmdToggleTaskPanelTheme:
        return {"T", view};
    case kCmdDeleteSelectedBaseKeywords:
        return {"-", stop};
    case kCmdDeleteAllBaseKeywords:
        return {"--", stop};
    case kCmdLookupBaseKeywordAgain:
        return {"R", research};
    case kCmdBaseListColorsAndFonts:
        return {"A", view};
    case kCmdSummaryReportHtml:
        return {"H", research};
    case kCmdSummaryReportPdf:
    case kCmdTopSitesPdf:
    case kCmdTopUrlsPdf:
        return {"P", research};
    case kCmdFind:
        return {"F", research};
    case kCmdFindAgain:
        return {"F+", research};
    case kCmdSearchGoogle:
        return {"G", web};
    case kCmdSearchYahoo:
        return {"Y", web};
    case kCmdSearchBing:
        return {"B", web};
    case kCmdStopAll:
        return {"#", stop};
    case kCmdMarketRegion:
        return {"@", data};
    case kCmdSiteBox:
        return {"S", data};
    case kCmdHomePage:
        return {"W", web};
    case kCmdExtras:
        return {"E", web};
    case kCmdKnowledgeBase:
        return {"K", web};
    case kCmdMoreTools:
        return {"M", web};
    case kCmdShare:
        return {"Sh", web};
    case kCmdSocialPage:
        return {"So", web};
    case kCmdFollow:
        return {"Fo", web};
    case kCmdNewsFeed:
        return {"N", web};
    case kCmdAbout:
        return {"i", help};
    case kCmdCustomize:
    case kCmdCustomizeQuickAccess:
        return {"Q", view};
    case kCmdKwAdd:
        return {"+", keywords};
    case kCmdKwImport:
        return {"In", keywords};
    case kCmdKwPaste:
        return {"V", keywords};
    case kCmdKwUndo:
        return {"U", keywords};
    default:
        return {nullptr, 0};
    }
}

} // namespace

QIcon BadgeIcon(const QString& mark, const QColor& colour)
{
    QIcon icon;
    // The icon then chooses the rendering closest to the size a button asks for, so small buttons
    // use the 16-pixel badge and large ones the 32-pixel one.
    for (int size : {16, 24, 32})
        icon.addPixmap(DrawBadge(mark, colour, size));
    return icon;
}

QIcon CommandIcon(int command)
{
    const Mark mark = MarkOf(command);
    if (!mark.text)
        return {};
    return BadgeIcon(QString::fromUtf8(mark.text), QColor::fromRgb(mark.colour));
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
        // Five pairs of leaflets climb the stem and shorten on the way up. On a 64-pixel icon they
        // go from y 48 with a reach of about 17.9 to y of about 14.7 with a reach of about 7.7,
        // each tip rising about 5.1 pixels above its joint.
        for (int i = 0; i < 5; ++i) {
            const qreal y = size * (0.75 - i * 0.13);
            const qreal reach = size * (0.28 - i * 0.04);
            painter.drawLine(QPointF(cx, y), QPointF(cx - reach, y - size * 0.08));
            painter.drawLine(QPointF(cx, y), QPointF(cx + reach, y - size * 0.08));
        }
        // The painter is ended before the pixmap is copied into the icon, so the copy holds the
        // finished drawing.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
