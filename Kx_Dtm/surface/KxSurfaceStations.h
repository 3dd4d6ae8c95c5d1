#pragma once
// KxSurfaceStations: the stations a pavement book offers to a station list - the tangent points of its lanes'
// widths and crossfalls and the starts and ends of the roundings between them - and the station range of the book
// or of one of its lanes.
//
// Stations are metres. No state; UI thread only.

#include <vector>

class KxLane;
class KxSurface;

/// Which stations of a pavement book are taken: the width points (flag 1), the starts and ends of the width
/// roundings, the crossfall points (flag 4), the starts and ends of the crossfall roundings.
struct KxSurfaceStationOptions
{
    int widthPoints = 1;
    int widthRoundings = 0;
    int crossfallPoints = 1;
    int crossfallRoundings = 0;
    bool operator==(const KxSurfaceStationOptions&) const = default;
};

class KxSurfaceStations
{
public:
    /// Two stations of the book closer than this (m) are one.
    static constexpr double kDuplicate = 0.001;

    /// The stations of all left and then all right lanes as the options ask, ascending, each once within
    /// kDuplicate.
    static std::vector<double> Stations(const KxSurface& surface, const KxSurfaceStationOptions& options);
    /// Appends the lane's stations of one kind (KxLane::kWidth or KxLane::kCrossfall) in point order: the points of
    /// the kind, and for every inner point of the kind with a rounding its start (the point's station less the
    /// tangent of the run before) and its end (plus the tangent of the run after).
    static void AppendLaneStations(const KxLane& lane, unsigned kind, bool points, bool roundings,
                                   std::vector<double>& stations);
    /// The first and the last station of the book's lane points; false (outputs unchanged) for a book without
    /// points.
    static bool Range(const KxSurface& surface, double* from, double* to);
    /// The same for one lane.
    static bool Range(const KxLane& lane, double* from, double* to);
};
