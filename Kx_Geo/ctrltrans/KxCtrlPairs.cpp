/*
 * Resolves pair numbers to points in the source and target stores and measures how far a
 * transformation leaves a pair apart. The readers go through SourceIndex and TargetIndex, and the
 * residuals build on those readers. Apart from Count, nothing here checks pointers or ranges, so
 * callers keep pair within 0 to Count() - 1 and set both stores first.
 */
#include "ctrltrans/KxCtrlPairs.h"

#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>

std::int64_t KxCtrlPairs::Count() const
{
    if (!sourceIndices || !targetIndices)
        return 0;
    return std::min(sourceIndices->GetSize(), targetIndices->GetSize());
}

std::int64_t KxCtrlPairs::SourceIndex(std::int64_t pair) const
{
    return sourceIndices->GetAt(pair);
}

std::int64_t KxCtrlPairs::TargetIndex(std::int64_t pair) const
{
    return targetIndices->GetAt(pair);
}

KxCtrlPoint3 KxCtrlPairs::Source(std::int64_t pair) const
{
    KxCtrlPoint3 p;
    source->GetPoint(SourceIndex(pair), &p.x, &p.y, &p.z);
    return p;
}

KxCtrlPoint3 KxCtrlPairs::Target(std::int64_t pair) const
{
    KxCtrlPoint3 p;
    target->GetPoint(TargetIndex(pair), &p.x, &p.y, &p.z);
    return p;
}

std::uint32_t KxCtrlPairs::SourceValidity(std::int64_t pair) const
{
    return source->GetValidity(SourceIndex(pair));
}

std::uint32_t KxCtrlPairs::TargetValidity(std::int64_t pair) const
{
    return target->GetValidity(TargetIndex(pair));
}

// Takes only x and y of the moved point, so a height difference never enters: offsets of 0.03 and
// 0.04 give 0.05.
double KxCtrlPairs::PlanResidual(const KxTransformation& transformation, std::int64_t pair) const
{
    const KxPoint moved = source->GetTransPoint(&transformation, SourceIndex(pair));
    const KxCtrlPoint3 t = Target(pair);
    return std::hypot(t.x - moved.x, t.y - moved.y);
}

// Plan coordinates play no part, since TransHeight is given the source height alone.
double KxCtrlPairs::HeightResidual(const KxTransformation& transformation, std::int64_t pair) const
{
    return std::fabs(Target(pair).z - transformation.TransHeight(Source(pair).z));
}

double KxCtrlPairs::SpatialResidual(const KxTransformation& transformation, std::int64_t pair) const
{
    const KxCtrlPoint3 s = Source(pair);
    const KxCtrlPoint3 t = Target(pair);
    double p[3] = {0, 0, 0};
    transformation.TransPoint(s.x, s.y, s.z, p, 7);
    return std::sqrt((t.x - p[0]) * (t.x - p[0]) + (t.y - p[1]) * (t.y - p[1]) + (t.z - p[2]) * (t.z - p[2]));
}

// Switched-off (negative) and unusable (0) weights do not count: {1, -1, 0, 0.5} gives 2.
std::int64_t KxCtrlActiveCount(const std::vector<double>& weights)
{
    return std::count_if(weights.begin(), weights.end(), KxCtrlActive);
}
