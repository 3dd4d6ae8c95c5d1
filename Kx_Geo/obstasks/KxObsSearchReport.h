#pragma once
// KxObsSearchReport: the report of a search for points matching an observation (KxObsPointSearch), one template
// per kind of search: the values searched for as head fields, one row per match with the names and coordinates of
// its points and what was found. Coordinates are texts of the point store's format with '.' as decimal sign.

#include "geometry/KxPoint3D.h"
#include "obstasks/KxObsPointSearch.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class KxReports;

class KxObsSearchReport
{
public:
    enum Kind : int
    {
        kDistance,
        kSlopeDistance,
        kHeight,
        kVector,
        kDirection,
    };
    /// What the search looked for.
    struct Search
    {
        Kind kind = kDistance;
        double value = 0;               ///< distance, rise (m) or direction (gon)
        double tolerance = 0;           ///< m
        double delta[3] = {};           ///< the vector searched for (geocentric, m)
        double tolerances[3] = {};      ///< its tolerances per component (m)
        QString station;                ///< the direction search's station
        std::int64_t stationIndex = -1; ///< its point
    };
    /// A point of a match as the report shows it.
    struct Place
    {
        QString name;
        KxPoint3D at;               ///< project coordinates (m)
        std::uint32_t validity = 0; ///< 1|2 position, 4 height
        KxPoint3D geocentric;       ///< the vector search's geocentric coordinates (m)
    };

    static QString TemplateName(Kind kind);
    /// Writes head and rows and outputs the list (with rows when a match was found); false when the template does
    /// not load.
    static bool Write(KxReports& reports, const Search& search, const QList<KxObsPointSearch::Match>& matches,
                      const std::function<Place(std::int64_t)>& place);

private:
    static void WriteHead(KxReports& reports, const Search& search);
    static void WriteRow(KxReports& reports, const Search& search, const KxObsPointSearch::Match& match, const Place& a,
                         const Place& b);
};
