#pragma once

#include <QString>

// Finds the next place of one marker in a page, searching again only when the place found before
// lies behind the asked position: a marker missing after one place is missing after every later
// one. So a reader that tries this marker before every item of another form stays linear.
class CMarkerSearch
{
public:
    CMarkerSearch(const QString& page, QString marker, Qt::CaseSensitivity cs = Qt::CaseSensitive)
        : m_page(page), m_marker(std::move(marker)), m_cs(cs)
    {
    }

    // The first place at or after from, or -1.
    qsizetype From(qsizetype from)
    {
        if (m_at == kUnknown || (m_at >= 0 && m_at < from))
            m_at = m_page.indexOf(m_marker, from, m_cs);
        return m_at;
    }

    const QString& Marker() const { return m_marker; }

private:
    static constexpr qsizetype kUnknown = -2;
    const QString& m_page;
    QString m_marker;
    Qt::CaseSensitivity m_cs;
    qsizetype m_at = kUnknown;
};
