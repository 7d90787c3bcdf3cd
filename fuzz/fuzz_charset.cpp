/*
 * Fuzzes the charset detection and decoding helpers on arbitrary bytes, then feeds the same bytes
 * to a streaming decoder in blocks of 1 to 17 bytes, so multi-byte sequences are split across
 * block boundaries.
 */
#include "FuzzInput.h"

#include "core/text/Charset.h"
#include "core/text/TextDecoder.h"

#include <QByteArrayView>
#include <array>

// Byte 0 picks a code page, byte 1 the block size; the rest is the page, decoded whole and then
// block by block.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Byte 0 indexes this list modulo its 24 entries.
    static constexpr std::array codePages = {0,     1252,  65001, 932,   936,   949,   950,   1200,
                                             1201,  50220, 50221, 50225, 51932, 51949, 20866, 28591,
                                             28592, 874,   1250,  1251,  1253,  1255,  1256,  54936};
    if (size < 2)
        return 0;
    const int codePage = codePages[data[0] % codePages.size()];
    // For example, byte 1 = 40 gives 1 + 40 % 17 = 7 bytes per block.
    const qsizetype block = 1 + data[1] % 17;
    const QByteArray bytes = FuzzBytes(data + 2, size - 2);

    DeclaredCodePage(bytes);
    QString page;
    DecodePage(bytes, page);
    DecodeUtf8OrMarked(bytes);
    // Only the first 40 and the first 200 bytes, read as Latin-1, serve as a charset name and as
    // text to look for a code page in.
    CodePageOfCharsetName(QString::fromLatin1(bytes.left(40)));
    CodePageFromText(QString::fromLatin1(bytes.left(200)));
    QString wide;
    Utf8ToWide(bytes, wide);
    QString whole;
    DecodeBytes(codePage, bytes, whole);

    CTextDecoder decoder(codePage);
    QString blocks;
    // The last slice is shortened to the bytes left, so 10 bytes in blocks of 4 give slices of 4,
    // 4 and 2.
    for (qsizetype at = 0; at < bytes.size(); at += block)
        decoder.Decode(QByteArrayView(bytes).sliced(at, qMin(block, bytes.size() - at)), blocks);
    decoder.Finish(blocks);
    return 0;
}
