#pragma once
// KxDtmLineTouchingPoints: completes a model point list by the model points that touch its legs - closer to a leg
// than the tolerance and between its ends - with the same result as KxDtmBase::InsertPointsOnLine. The points
// near a leg come from the point store's rectangle grid, so a leg costs the few points around it instead of a walk
// over every model point within the leg's extent in x (a strip across the whole model). Legs shorter than 2 m,
// where the model's own search narrows its window below the touching distance, and tolerances too close to the
// store's position tolerance (by which its x-order may step back) go through InsertPointsOnLine.
//
// UI thread only (the store's grid is built on the first query after a change of the points).

#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"

#include <cstdint>
#include <vector>

class KxDtmBase;

class KxDtmLineTouchingPoints
{
public:
    /// Inserts into `sequence` (model point numbers from 1) after each leg that is no model line yet the model
    /// points touching it within `tolerance` (m; below 0: 1e-6), in their order along the leg.
    static void Insert(KxDtmBase& model, std::vector<std::int64_t>& sequence, double tolerance);

private:
    /// A long leg is looked up piece by piece, so that a slanting one does not ask for the whole box around it.
    static constexpr double kPieceLength = 10.0;
    static constexpr int kMostPieces = 10000;
    /// How many times the store's position tolerance (which bounds the sorting tolerance of its x-order) half the
    /// touching tolerance must be for the grid to serve.
    static constexpr double kSortMargin = 4.0;

    /// The boxes around the pieces of the leg, each widened by the tolerance: together they hold every point
    /// closer to the leg than the tolerance.
    static std::vector<KxRect> PieceBoxes(const KxPoint& pa, const KxPoint& pb, double length, double tolerance);
    /// Appends the touching points of the leg a-b of the given length.
    static void AppendLegPoints(KxDtmBase& model, std::int64_t a, std::int64_t b, double length, double tolerance,
                                std::vector<std::int64_t>& completed);
};
