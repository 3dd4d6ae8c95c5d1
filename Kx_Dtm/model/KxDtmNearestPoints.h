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

    /// The x that the halving compares in its first steps, breadth first from the first step (the step after entry
    /// k is at 2k + 1 when x was not below it, else at 2k + 2), down to where a step's bounds hold a few dozen
    /// points; the steps after those read the positions, which then lie in a short stretch of memory.
    void BuildSearchTop();

    KxDtmBase& m_model;
    std::vector<KxPoint> m_position;
    std::vector<double> m_searchTop;
    int m_searchTopLevels = 0;
};
