#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <initializer_list>

// The places of many markers on a page, found in one pass: each place is compared only with the
// markers that begin with its two characters (markers begin with two ASCII characters). Reading
// a page for a dozen kinds of blocks so costs one pass instead of one per marker.
class CMarkerIndex
{
public:
    CMarkerIndex(QStringView page, std::initializer_list<QStringView> markers);

    // The places of the named markers (each one of those given), in page order.
    QList<qsizetype> Starts(std::initializer_list<QStringView> markers) const;
    // The first place of any of them, or -1.
    qsizetype First(std::initializer_list<QStringView> markers) const;

private:
    const QList<qsizetype>& PlacesOf(QStringView marker) const;

    QList<QStringView> m_markers;
    QList<QList<qsizetype>> m_places;
};
