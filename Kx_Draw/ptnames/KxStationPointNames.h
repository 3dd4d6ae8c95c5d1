#pragma once
// KxStationPointNames: new names for points after their stations along a reference line (a polyline or an
// alignment, seen as a corridor path). Only points whose foot lies on the reference between its first and last
// station and whose offset lies between the left and the right limit (m, negative to the left) are named, in the
// order of their stations (equal stations in the order of the points given). The name comes from the mask
// (KxStationNameMask: the station, the present name or the running number 0, 1, ... written into it), or, with
// incrementing, the first point gets the plain mask and each next one the name before counted up.

#include "ptnames/KxPointRenaming.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxCorridorPath;
class KxPointArray;

class KxStationPointNames
{
public:
    struct Limits
    {
        double left = -10.0;
        double right = 10.0;
    };

    /// Whether incrementing applies to the mask: not with "*", "#" or a station run with decimals ("S.s").
    static bool CanIncrement(const QString& mask);

    /// Names the points (store indices; empty: every point of the store) against the path.
    void Compute(KxCorridorPath& path, const KxPointArray& store, const std::vector<std::int64_t>& points,
                 Limits limits, const QString& mask, bool increment);

    const KxPointRenaming& GetRenaming() const { return m_renaming; }
    /// The station of each entry of the renaming (m).
    const std::vector<double>& GetStations() const { return m_stations; }

private:
    struct Kept
    {
        std::int64_t point;
        double station;
    };

    std::vector<Kept> KeepPointsOnPath(KxCorridorPath& path, const KxPointArray& store,
                                       const std::vector<std::int64_t>& points, Limits limits) const;
    void NameKeptPoints(const std::vector<Kept>& kept, const KxPointArray& store, const QString& mask, bool increment);

    KxPointRenaming m_renaming;
    std::vector<double> m_stations;
};
