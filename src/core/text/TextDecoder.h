#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>

struct UConverter;

// Turns bytes in one Windows code page into text, block by block: a character split across two
// blocks, or a shift state of a stateful encoding, carries over to the next block. A code page
// the converter library does not know is read as UTF-8; code page 0 is Windows-1252.
class CTextDecoder
{
public:
    explicit CTextDecoder(int codePage);
    ~CTextDecoder();

    CTextDecoder(const CTextDecoder&) = delete;
    CTextDecoder& operator=(const CTextDecoder&) = delete;

    // The code page actually used (65001 after a fallback to UTF-8).
    int CodePage() const { return m_codePage; }

    // Appends the text of the bytes to out; an incomplete character at the end waits for the next
    // block. False when the conversion fails (out is then unchanged).
    bool Decode(QByteArrayView bytes, QString& out);
    // Ends the stream: appends what a truncated last character stands for and resets the state.
    bool Finish(QString& out);

private:
    bool Convert(QByteArrayView bytes, bool flush, QString& out);

    struct Closer
    {
        void operator()(UConverter* converter) const;
    };
    std::unique_ptr<UConverter, Closer> m_converter;
    int m_codePage = 65001;
};
