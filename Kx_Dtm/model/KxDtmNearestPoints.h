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

    /// One step of the last halving: its bounds and the x it compared.
    struct HalvingStep
    {
        std::int64_t lo;
        std::int64_t hi;
        double x;
    };

    KxDtmBase& m_model;
    std::vector<KxPoint> m_position;
    /// The steps of the last halving: the searches of one computation mostly follow each other closely, so a search
    /// takes the x of a step from here while its bounds are those of the last search.
    mutable std::vector<HalvingStep> m_lastHalving;
};
