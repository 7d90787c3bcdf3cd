#pragma once

#include <QString>

class CProfile;

// A font description with its colour as list settings keep it in the profile. The GUI turns it
// into a QFont; the core only stores it.
struct FontRecord
{
    int height = -12;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 800;
    quint8 italic = 0;
    quint8 underline = 0;
    quint8 strikeOut = 0;
    quint8 charSet = 0;
    quint8 outPrecision = 0;
    quint8 clipPrecision = 0;
    quint8 quality = 0;
    quint8 pitchAndFamily = 0;
    QString faceName = QStringLiteral("Arial");
    quint32 color = 0; // RGB value

    // Face names longer than this are cut: the font description has no room for them.
    static constexpr int kMaxFaceName = 31;
};

namespace settings {

// Reads the record from the keys "Font lfHeight" ... "Font Color" of the section; a missing key
// gives its default (Arial, height -12, weight 800, colour 0).
FontRecord ReadFontRecord(const CProfile& profile, const QString& section);
void WriteFontRecord(CProfile& profile, const FontRecord& font, const QString& section);

} // namespace settings
