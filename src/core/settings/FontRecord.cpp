/*
 * Maps a FontRecord to and from profile keys named "Font " plus a field name. Reading falls back
 * to a default for each field on its own. Writing stores every field under the same names that
 * reading uses. Byte fields and the colour pass through the profile's integer values, and the face
 * name passes through its text values.
 */
#include "core/settings/FontRecord.h"

#include "core/settings/Profile.h"

namespace {

// Key("lfHeight") gives "Font lfHeight".
QString Key(const char* field)
{
    return QStringLiteral("Font ") + QString::fromLatin1(field);
}

// Byte fields are stored as integers; only the low 8 bits count.
quint8 ReadByte(const CProfile& profile, const QString& section, const char* field)
{
    // A stored 257 reads back as 1; a missing key gives 0, which matches the default of every byte
    // field.
    return quint8(profile.GetProfileInt(section, Key(field), 0) & 0xFF);
}

} // namespace

namespace settings {

FontRecord ReadFontRecord(const CProfile& profile, const QString& section)
{
    // The fallbacks come from a default-constructed record, so they follow the struct's
    // initialisers. The byte fields and the colour fall back to 0 directly.
    const FontRecord defaults;
    FontRecord font;
    // The face name is cut when read as well as when written, so a longer name edited into the
    // profile by hand still stays within kMaxFaceName characters.
    font.faceName = profile.GetProfileString(section, Key("lfFaceName"), defaults.faceName)
                        .left(FontRecord::kMaxFaceName);
    font.height = profile.GetProfileInt(section, Key("lfHeight"), defaults.height);
    font.width = profile.GetProfileInt(section, Key("lfWidth"), defaults.width);
    font.escapement = profile.GetProfileInt(section, Key("lfEscapement"), defaults.escapement);
    font.orientation = profile.GetProfileInt(section, Key("lfOrientation"), defaults.orientation);
    font.weight = profile.GetProfileInt(section, Key("lfWeight"), defaults.weight);
    font.italic = ReadByte(profile, section, "lfItalic");
    font.underline = ReadByte(profile, section, "lfUnderline");
    font.strikeOut = ReadByte(profile, section, "lfStrikeOut");
    font.charSet = ReadByte(profile, section, "lfCharSet");
    font.outPrecision = ReadByte(profile, section, "lfOutPrecision");
    font.clipPrecision = ReadByte(profile, section, "lfClipPrecision");
    font.quality = ReadByte(profile, section, "lfQuality");
    font.pitchAndFamily = ReadByte(profile, section, "lfPitchAndFamily");
    // The colour is stored as an int. A value with the top bit set comes back as a negative int,
    // and the cast restores the same 32 bits.
    font.color = quint32(profile.GetProfileInt(section, Key("Color"), 0));
    return font;
}

void WriteFontRecord(CProfile& profile, const FontRecord& font, const QString& section)
{
    profile.WriteProfileInt(section, Key("lfHeight"), font.height);
    profile.WriteProfileInt(section, Key("lfWidth"), font.width);
    profile.WriteProfileInt(section, Key("lfEscapement"), font.escapement);
    profile.WriteProfileInt(section, Key("lfOrientation"), font.orientation);
    profile.WriteProfileInt(section, Key("lfWeight"), font.weight);
    profile.WriteProfileInt(section, Key("lfItalic"), font.italic);
    profile.WriteProfileInt(section, Key("lfUnderline"), font.underline);
    profile.WriteProfileInt(section, Key("lfStrikeOut"), font.strikeOut);
    profile.WriteProfileInt(section, Key("lfCharSet"), font.charSet);
    profile.WriteProfileInt(section, Key("lfOutPrecision"), font.outPrecision);
    profile.WriteProfileInt(section, Key("lfClipPrecision"), font.clipPrecision);
    profile.WriteProfileInt(section, Key("lfQuality"), font.quality);
    profile.WriteProfileInt(section, Key("lfPitchAndFamily"), font.pitchAndFamily);
    profile.WriteProfileString(section, Key("lfFaceName"), font.faceName.left(FontRecord::kMaxFaceName));
    profile.WriteProfileInt(section, Key("Color"), int(font.color));
}

} // namespace settings
