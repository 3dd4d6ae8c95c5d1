#pragma once
// KxDtmGeoid: a terrain model over a point array of geoid undulations (x east, y north in m and the undulation N as
// z), as the reference-system code keeps them. The array is triangulated once; afterwards the model answers the
// undulation at any position: inside the triangulation the plane of its triangle, outside it the nearest hull side
// (the height along that side at the foot of the perpendicular, or the nearer end point's beyond its ends), so that
// a position off the grid is extrapolated and never refused.
//
// The facade (KxDtmFacade::TriangulateGeoid, KxDtmFacade::GetUndulation) owns the model proper and calls this class;
// the geoid model has no project, no undo and no view. UI thread only.

#include <cstdint>

class KxDtmBase;
class KxFeedback;
class KxPointArray;

class KxDtmGeoid
{
public:
    /// Points closer than this (m) are one support point: the first of them in array order.
    static constexpr double kMergeDistance = 0.1;
    /// The height tolerance (m) of the plane interpolation.
    static constexpr double kTolerance = 0.001;

    /// Over the model proper and its point array (neither owned).
    KxDtmGeoid(KxDtmBase& base, KxPointArray& points) : m_base(base), m_points(points) {}

    /// Every point of the array becomes a model point, of each group of points closer than kMergeDistance only the
    /// first in array order; then the model points are triangulated from scratch (the model's lines must be empty).
    /// 1 when the triangulation succeeded; 0 with 2 model points or fewer (no lines then), a failure or a stop.
    int Triangulate(KxFeedback& feedback);

    /// The undulation (m) at (x, y) of a valid model: the plane height inside the triangulation (in a hidden part
    /// too), else that of the nearest hull side, traced as "Dtm.GetUndulation". 1 when a value was found; 0 on a
    /// degenerate triangle. Without a hull side the output keeps what the caller put there.
    int GetUndulation(double x, double y, double* undulation);

private:
    /// Takes the terrain-model flag from every point that a group of close points does not keep; the number of
    /// model points left.
    std::int64_t KeepFirstOfGroups();
    /// The distance (m) of (x, y) from the nearest hull side (a line with a triangle on one side only) and, when
    /// there is one, that side's value there; 1e20 and value untouched without hull sides.
    double NearestHullValue(double x, double y, double* value) const;

    KxDtmBase& m_base;
    KxPointArray& m_points;
};
