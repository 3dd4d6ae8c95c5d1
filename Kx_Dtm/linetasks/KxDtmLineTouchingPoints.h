#pragma once
// KxDtmLineTouchingPoints: completes the model point list of a terrain line task by the model points that touch
// its legs: less than the tolerance (m) beside a leg and more than it from both ends, as the task's "Abstand
// kleiner (m)" reads. KxDtmBase::InsertPointsOnLine bounds the leg's cross product instead, i.e. tolerance /
// length beside the leg, which on a long leg passes points a few millimetres from it. The points near a leg come
// from the model points' x order where the leg spans a narrow band of x, otherwise from the rectangle grid over
// their own positions, so a leg costs the few points around it instead of a walk over every model point within a
// wide extent in x (a strip across the whole model), and a few short legs do not build the grid.
//
// UI thread only (the grid is built on the first query after a change of the points).

#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"

#include <cstdint>
#include <vector>

class KxDtmBase;

class KxDtmLineTouchingPoints
{
public:
    /// Inserts into `sequence` (model point numbers from 1) after each leg that is no model line yet and is longer
    /// than `tolerance` (m; below 0: 1e-6) the model points less than `tolerance` beside it and more than it from
    /// both ends, in their order along the leg; of points closer than `tolerance` along it the first is kept.
    static void Insert(KxDtmBase& model, std::vector<std::int64_t>& sequence, double tolerance);

private:
    /// A long leg is looked up piece by piece, so that a slanting one does not ask for the whole box around it.
    static constexpr double kPieceLength = 10.0;
    static constexpr int kMostPieces = 10000;

    /// The boxes around the pieces of the leg, each widened by the tolerance: together they hold every point
    /// closer to the leg than the tolerance.
    static std::vector<KxRect> PieceBoxes(const KxPoint& pa, const KxPoint& pb, double length, double tolerance);
    /// Appends the touching points of the leg a-b of the given length.
    static void AppendLegPoints(KxDtmBase& model, std::int64_t a, std::int64_t b, double length, double tolerance,
                                std::vector<std::int64_t>& completed);
};
