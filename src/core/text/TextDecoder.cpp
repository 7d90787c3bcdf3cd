/*
 * Wraps one ICU converter that turns bytes of a code page into UTF-16 over many calls. The
 * constructor tries the name text::ConverterNameOf gives, then "cp" plus the number, then falls
 * back to UTF-8. Decode feeds blocks without flushing, so a partial character stays inside the
 * converter. Finish flushes the converter and resets it for the next stream. Both go through
 * Convert, which appends to out in place and grows the room whenever the converter runs out.
 */
#include "core/text/TextDecoder.h"
#include "core/text/Charset.h"

#include <unicode/ucnv.h>

// The deleter of m_converter, so the ICU handle is closed when the decoder goes away.
void CTextDecoder::Closer::operator()(UConverter* converter) const
{
    ucnv_close(converter);
}

CTextDecoder::CTextDecoder(int codePage)
{
    UErrorCode error = U_ZERO_ERROR;
    const QByteArray name = text::ConverterNameOf(codePage);
    if (!name.isEmpty())
        m_converter.reset(ucnv_open(name.constData(), &error));
    // Tried only when the name lookup gave nothing or its open failed; a code page of 0 or less
    // skips it, while 1250 tries "cp1250".
    if (!m_converter && codePage > 0) {
        // Reset because ICU functions do nothing when handed an error code that already reports a
        // failure.
        error = U_ZERO_ERROR;
        m_converter.reset(ucnv_open(QByteArray("cp" + QByteArray::number(codePage)).constData(), &error));
    }
    // m_codePage keeps the number asked for, even when the converter was found through the "cp"
    // name.
    if (m_converter && U_SUCCESS(error)) {
        m_codePage = codePage;
        return;
    }
    // UTF-8 fallback, reported as 65001; if even this open fails, m_converter stays null and every
    // Convert returns false.
    error = U_ZERO_ERROR;
    m_converter.reset(ucnv_open("UTF-8", &error));
    m_codePage = 65001;
}

CTextDecoder::~CTextDecoder() = default;

bool CTextDecoder::Decode(QByteArrayView bytes, QString& out)
{
    return Convert(bytes, false, out);
}

bool CTextDecoder::Finish(QString& out)
{
    // An empty input with flush set makes ICU emit what a truncated trailing sequence stands for.
    const bool ok = Convert(QByteArrayView(), true, out);
    // Reset so a later Decode starts a fresh stream with no shift state left over.
    if (m_converter)
        ucnv_resetToUnicode(m_converter.get());
    return ok;
}

bool CTextDecoder::Convert(QByteArrayView bytes, bool flush, QString& out)
{
    if (!m_converter)
        return false;
    // The length before this call, so a failure can cut out everything this call appended,
    // including text from earlier passes of the loop.
    const qsizetype start = out.size();
    const char* source = bytes.data();
    const char* sourceEnd = source + bytes.size();
    // One byte gives at most one UTF-16 unit in almost every code page; the loop grows the room
    // for the few that give more.
    qsizetype room = bytes.size() + 16;
    for (;;) {
        const qsizetype used = out.size();
        // out is grown by room units and the converter writes into the new tail; both pointers are
        // taken again on each pass because resize may move the buffer.
        out.resize(used + room);
        UChar* target = reinterpret_cast<UChar*>(out.data()) + used;
        UChar* const targetBegin = reinterpret_cast<UChar*>(out.data());
        UErrorCode error = U_ZERO_ERROR;
        ucnv_toUnicode(m_converter.get(), &target, target + room, &source, sourceEnd, nullptr, flush, &error);
        // Shrinks out to the units actually written, dropping the unused room.
        out.resize(target - targetBegin);
        if (error == U_BUFFER_OVERFLOW_ERROR) {
            // source has already advanced past what was converted, so the next pass resumes there
            // with room for the unread bytes plus 16; 100 bytes with 40 unread gives 56 more
            // units.
            room = (sourceEnd - source) + 16;
            continue;
        }
        if (U_FAILURE(error)) {
            out.resize(start);
            // Reset so the half-read state of the failed block does not leak into the next block.
            ucnv_resetToUnicode(m_converter.get());
            return false;
        }
        return true;
    }
}
