/*
 * Gathers the stations at which the lanes of a pavement book have width or crossfall points or
 * roundings, and finds the station range of a lane or of a whole book. The gathering goes lane by
 * lane and may append values unsorted and repeated; sorting and thinning out come once at the end,
 * so whoever appends directly must do both. The range of a book is joined from those of its lanes,
 * and lanes without points don't count.
 */
#include "surface/KxSurfaceStations.h"

#include "surface/KxLane.h"
#include "surface/KxSurface.h"

#include <algorithm>
#include <cmath>

namespace kxsurfacestations
{
constexpr double kNoRadius = 1e-12;

/// The indices of the lane's points that carry the kind.
std::vector<int> PointsOfKind(const KxLane& lane, unsigned kind)
{
    std::vector<int> indices;
    for (int i = 0; i < lane.GetPointCount(); ++i)
        if ((lane.GetPoint(i).flags & kind) == kind) indices.push_back(i);
    return indices;
}

/// The lanes of the book: all left ones, then all right ones, each side from the alignment outward.
std::vector<const KxLane*> Lanes(const KxSurface& surface)
{
    std::vector<const KxLane*> lanes;
    for (int i = 0; i < surface.GetLlaneCount(); ++i)
        lanes.push_back(surface.GetLlane(i));
    for (int i = 0; i < surface.GetRlaneCount(); ++i)
        lanes.push_back(surface.GetRlane(i));
    return lanes;
}
} // namespace kxsurfacestations

void KxSurfaceStations::AppendLaneStations(const KxLane& lane, unsigned kind, bool points, bool roundings,
                                           std::vector<double>& stations)
{
    const std::vector<int> indices = kxsurfacestations::PointsOfKind(lane, kind);
    const int crossfall = kind == KxLane::kCrossfall ? 1 : 0;
    for (std::size_t k = 0; k < indices.size(); ++k) {
        const int i = indices[k];
        if (points) stations.push_back(lane.GetPoint(i).station);
        // A rounding lies between two stretches, so the first and last point of the kind can't
        // have one.
        if (!roundings || k == 0 || k + 1 == indices.size()) continue;
        double before = 0.0;
        double radius = 0.0;
        // The stretch before the point gives the rounding's station, its length before it and the
        // radius; the stretch after gives the length behind. Station 100 with 5 before and 6 after
        // yields 95 and 106.
        const double station = lane.GetEnd(indices[k - 1], i, nullptr, &before, &radius, crossfall);
        if (std::fabs(radius) <= kxsurfacestations::kNoRadius) continue;
        double after = 0.0;
        lane.GetStart(i, indices[k + 1], nullptr, &after, nullptr, crossfall);
        stations.push_back(station - before);
        stations.push_back(station + after);
    }
}

std::vector<double> KxSurfaceStations::Stations(const KxSurface& surface, const KxSurfaceStationOptions& options)
{
    std::vector<double> stations;
    for (const KxLane* lane : kxsurfacestations::Lanes(surface)) {
        AppendLaneStations(*lane, KxLane::kWidth, options.widthPoints != 0, options.widthRoundings != 0, stations);
        AppendLaneStations(*lane, KxLane::kCrossfall, options.crossfallPoints != 0, options.crossfallRoundings != 0,
                           stations);
    }
    std::sort(stations.begin(), stations.end());
    std::vector<double> unique;
    unique.reserve(stations.size());
    // Compares with the last station kept, not with the direct neighbour, so a long run of close
    // stations isn't reduced to its first one.
    for (const double station : stations)
        if (std::isfinite(station) && (unique.empty() || station - unique.back() > kDuplicate))
            unique.push_back(station);
    return unique;
}

// Either pointer may be null. Without points it returns false and writes nothing.
bool KxSurfaceStations::Range(const KxLane& lane, double* from, double* to)
{
    if (lane.GetPointCount() == 0) return false;
    // The points stand in station order.
    if (from) *from = lane.GetPoint(0).station;
    if (to) *to = lane.GetPoint(lane.GetPointCount() - 1).station;
    return true;
}

bool KxSurfaceStations::Range(const KxSurface& surface, double* from, double* to)
{
    bool found = false;
    double first = 0.0;
    double last = 0.0;
    for (const KxLane* lane : kxsurfacestations::Lanes(surface)) {
        double a = 0.0;
        double b = 0.0;
        if (!Range(*lane, &a, &b)) continue;
        // The first range found is taken as it is: a lane from 100 to 200 would otherwise be
        // stretched to begin at the initial 0. Lanes 0 to 50 and 20 to 80 give 0 to 80.
        first = found ? std::min(first, a) : a;
        last = found ? std::max(last, b) : b;
        found = true;
    }
    if (!found) return false;
    if (from) *from = first;
    if (to) *to = last;
    return true;
}
