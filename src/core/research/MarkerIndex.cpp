/*
 * Builds, in one pass over a page, a list of the places where each marker starts, then answers
 * lookups from those lists. The constructor sets a bit in a 128 by 128 table for each marker's
 * first two characters. A page position is compared in full only with the markers whose pair bit
 * is set, and each match is appended in page order, so every list is ascending. PlacesOf finds a
 * marker's list by comparing its text, Starts merges several lists, and First takes the smallest
 * first entry.
 */
#include "core/research/MarkerIndex.h"

#include <algorithm>
#include <array>

namespace {

// Pairs are formed only from characters below 128, so the table needs 128*128 bits, which is 256
// quint64 words.
constexpr char16_t kAscii = 128;

unsigned Head(char16_t first, char16_t second)
{
    // Packs a pair into an index below 16384; for example, "<a" gives 60*128+97 = 7777.
    return unsigned(first) * kAscii + second;
}

} // namespace

CMarkerIndex::CMarkerIndex(QStringView page, std::initializer_list<QStringView> markers)
    : m_markers(markers), m_places(m_markers.size())
{
    // A bit for every pair of first characters that some marker begins with.
    std::array<quint64, kAscii * kAscii / 64> heads{};
    QList<unsigned> headOf;
    for (const QStringView marker : m_markers) {
        Q_ASSERT(marker.size() >= 2 && marker[0].unicode() < kAscii && marker[1].unicode() < kAscii);
        const unsigned head = Head(marker[0].unicode(), marker[1].unicode());
        heads[head / 64] |= quint64(1) << (head % 64);
        headOf.append(head);
    }
    const char16_t* text = page.utf16();
    for (qsizetype i = 0; i + 1 < page.size(); ++i) {
        const char16_t first = text[i];
        const char16_t second = text[i + 1];
        // A character at or above 128 begins no marker pair, and its head would fall outside the
        // table.
        if (first >= kAscii || second >= kAscii)
            continue;
        const unsigned head = Head(first, second);
        if (!(heads[head / 64] >> (head % 64) & 1))
            continue;
        // Markers such as "<h3 class=\"r\"" and "<h3 class=r>" share a head, so every marker with
        // that head is tried, and one place can be recorded for several markers.
        for (qsizetype m = 0; m < m_markers.size(); ++m) {
            if (headOf.at(m) == head && page.mid(i).startsWith(m_markers.at(m)))
                m_places[m].append(i);
        }
    }
}

const QList<qsizetype>& CMarkerIndex::PlacesOf(QStringView marker) const
{
    // A marker that was not given to the constructor gets this shared empty list.
    static const QList<qsizetype> none;
    const qsizetype at = m_markers.indexOf(marker);
    return at < 0 ? none : m_places.at(at);
}

QList<qsizetype> CMarkerIndex::Starts(std::initializer_list<QStringView> markers) const
{
    QList<qsizetype> starts;
    for (const QStringView marker : markers)
        starts.append(PlacesOf(marker));
    // Each list is ascending, but their concatenation is not; sorting restores page order, and a
    // place is kept twice if two markers start there.
    std::sort(starts.begin(), starts.end());
    return starts;
}

qsizetype CMarkerIndex::First(std::initializer_list<QStringView> markers) const
{
    qsizetype first = -1;
    for (const QStringView marker : markers) {
        const QList<qsizetype>& places = PlacesOf(marker);
        // Only the first entry of each list is read, because every list is ascending.
        if (!places.isEmpty() && (first < 0 || places.first() < first))
            first = places.first();
    }
    return first;
}
