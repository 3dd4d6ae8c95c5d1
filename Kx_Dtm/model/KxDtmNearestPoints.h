#pragma once
// KxDtmNearestPoints: the points of a model in its order, copied side by side, for the many nearest-point
// searches of one computation: each answer is the model's own (KxDtmBase::GetNearestPoint) found the same way,
// without the store's lookups per step. The model's points must not change while it is used.
//
// Positions in metres, x east and y north; model indices from 0.

#include "geometry/KxPoint.h"

#include <cstdint>
#include <vector>

class KxDtmBase;

class KxDtmNearestPoints
{
public:
    explicit KxDtmNearestPoints(KxDtmBase& model);

    /// The model index of the point nearest to (x, y) within the radius (m) plus the store's position tolerance,
    /// as KxDtmBase::GetNearestPoint gives it; -1 when none.
    std::int64_t Nearest(double x, double y, double radius) const;
    /// The points' positions in model order.
    const std::vector<KxPoint>& Positions() const { return m_position; }

private:
    /// The model's start of the search for points from x on (KxPointDtmSubset::GetLowerIndex).
    std::int64_t LowerIndex(double x) const;
    /// The levels of LowerIndex's halving whose x are kept side by side.
    static constexpr int kHalvingLevels = 18;
    /// The x that the first levels of LowerIndex's halving compare, side by side.
    void BuildHalvingTop();

    KxDtmBase& m_model;
    std::vector<KxPoint> m_position;
    /// Per node of the halving's first levels (node 1 the first comparison, node 2j the step after it towards lower
    /// x, 2j + 1 towards higher x) the x it compares, so that a search reads those levels from a few cache lines.
    std::vector<double> m_halvingX;
};
