#pragma once
// KxDtmSectionAreas: the fill and cut areas between two long profiles of one section line. CompareProfiles merges
// the points of both profiles by station into PROFPAIR records (the other profile's height interpolated where only
// one has a point) and puts a crossing record where the two profiles change sides; Regions cuts that list at the
// crossings into areas of one side each (fill: the first profile above the second, cut: below), each with its area
// found in the same pass, and CompareProfiles gives them while it builds the list when asked; RegionPolygon gives an
// area's outline for the hatching. Profiles are given as station and height arrays in station order; a profile of
// fewer than two points gives an empty list.

#include "geometry/KxPoint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KxProfile;

/// One record of the comparison: the station, the heights of both profiles there and where they come from.
struct PROFPAIR
{
    /// kind: both profiles have a point, only the first (height 2 interpolated), only the second, a crossing.
    enum Kind : std::int32_t
    {
        kCrossing = 0,
        kFirst = 1,
        kSecond = 2,
        kBoth = 3
    };
    double station = 0.0;
    double h1 = 0.0;
    double h2 = 0.0;
    std::int32_t kind = kBoth;
};

class KxDtmSectionAreas
{
public:
    /// Stations closer than this (m) are one station.
    static constexpr double kStationTolerance = 1e-4;
    /// Heights closer than this (m) are equal: no side, no crossing.
    static constexpr double kHeightTolerance = 1e-4;

    /// One area of the comparison list: the entries from first to last (both included), its side, +1 where the
    /// first profile lies above the second (fill), -1 below (cut), and its area (m², that of its outline).
    struct Region
    {
        std::size_t first = 0;
        std::size_t last = 0;
        int sign = 0;
        double area = 0.0;
    };

    /// A profile's points as (station, elevation), in the profile's order.
    static std::vector<KxPoint> ProfileLine(const KxProfile& profile);
    /// The comparison list of the two lines (x station, y height), crossings included. Only stations where both
    /// profiles are defined are taken: points before the other profile's first or after its last point are left out.
    static std::vector<PROFPAIR> CompareProfiles(const std::vector<KxPoint>& first, const std::vector<KxPoint>& second);
    /// The same into `list` (emptied first; its memory is used again).
    static void CompareProfiles(const std::vector<KxPoint>& first, const std::vector<KxPoint>& second,
                                std::vector<PROFPAIR>& list);
    /// The same and the list's areas (as Regions gives them) in the same pass, into `regions` (emptied first).
    static void CompareProfiles(const std::vector<KxPoint>& first, const std::vector<KxPoint>& second,
                                std::vector<PROFPAIR>& list, std::vector<Region>& regions);
    /// The areas of the list in station order; a stretch without a side goes into the next area.
    static std::vector<Region> Regions(const std::vector<PROFPAIR>& list);
    /// The same into `regions` (emptied first).
    static void Regions(const std::vector<PROFPAIR>& list, std::vector<Region>& regions);
    /// The closed outline of the area: forward along the first profile, back along the second, the first point
    /// again. Records that only interpolate the profile being followed are left out, except the area's ends.
    static std::vector<KxPoint> RegionPolygon(const std::vector<PROFPAIR>& list, const Region& region);
};
