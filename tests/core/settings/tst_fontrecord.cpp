/*
 * Checks that a font record is read from and written to a profile section under keys named "Font
 * lf<Field>", using a temporary profile per test. An empty section yields fixed defaults. A write
 * followed by a reopen restores every field, byte fields keep only their low eight bits, and a
 * face name is cut to 31 characters.
 */
#include "TempProfile.h"
#include "core/settings/FontRecord.h"

#include <QtTest>

class FontRecordTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptySectionGivesDefaults();
    void roundTrip();
    void byteFieldsTakeLowBits();
    void longFaceNameIsCut();
};

void FontRecordTest::emptySectionGivesDefaults()
{
    TempProfile temp;
    const FontRecord font = settings::ReadFontRecord(temp.profile(), QStringLiteral("Keyword List A"));
    // With no stored keys the record falls back to Arial, height -12, weight 800, no italic and a
    // zero colour.
    QCOMPARE(font.faceName, QStringLiteral("Arial"));
    QCOMPARE(font.height, -12);
    QCOMPARE(font.weight, 800);
    QCOMPARE(font.italic, quint8(0));
    QCOMPARE(font.color, quint32(0));
}

void FontRecordTest::roundTrip()
{
    TempProfile temp;
    FontRecord font;
    font.faceName = QStringLiteral("Noto Sans");
    font.height = -16;
    font.weight = 400;
    font.italic = 1;
    font.charSet = 204;
    font.pitchAndFamily = 34;
    font.color = 0x00FF8040;
    settings::WriteFontRecord(temp.profile(), font, QStringLiteral("List"));
    // Reading through reopen() checks what the write stored rather than the live object.
    const FontRecord read = settings::ReadFontRecord(temp.reopen(), QStringLiteral("List"));
    QCOMPARE(read.faceName, font.faceName);
    QCOMPARE(read.height, -16);
    QCOMPARE(read.weight, 400);
    QCOMPARE(read.italic, quint8(1));
    QCOMPARE(read.charSet, quint8(204));
    QCOMPARE(read.pitchAndFamily, quint8(34));
    QCOMPARE(read.color, quint32(0x00FF8040));
    // The weight is kept as a plain integer under "Font lfWeight", so a direct integer read of
    // that key gives 400.
    QCOMPARE(temp.profile().GetProfileInt(QStringLiteral("List"), QStringLiteral("Font lfWeight"), 0), 400);
}

void FontRecordTest::byteFieldsTakeLowBits()
{
    TempProfile temp;
    // 0x1FF does not fit in a byte; only its low eight bits, 0xFF, reach the field.
    temp.profile().WriteProfileInt(QStringLiteral("List"), QStringLiteral("Font lfUnderline"), 0x1FF);
    QCOMPARE(settings::ReadFontRecord(temp.profile(), QStringLiteral("List")).underline, quint8(0xFF));
}

void FontRecordTest::longFaceNameIsCut()
{
    TempProfile temp;
    // Forty characters are stored, and only the first 31 come back.
    temp.profile().WriteProfileString(QStringLiteral("List"), QStringLiteral("Font lfFaceName"),
                                      QString(40, u'x'));
    QCOMPARE(settings::ReadFontRecord(temp.profile(), QStringLiteral("List")).faceName, QString(31, u'x'));
}

QTEST_GUILESS_MAIN(FontRecordTest)
#include "tst_fontrecord.moc"
