// KxDtmSimple: an area's triangles from its corner points and its boundary.
//
// A boundary that crosses itself has no inside: forcing its second crossing segment would take out the
// first one again. SetBoundary therefore refuses such a boundary before it changes the net.

#include "dtm/KxDtmSimple.h"

#include "dtm/KxRingTree.h"
#include "dtm/KxCrossingGrid.h"
#include "dtm/KxDtmCoreTexts.h"
#include "geometry/KxLine.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kxdtmsimple
{
/// The segment's ends as an ordered pair.
std::pair<std::int64_t, std::int64_t> Ends(std::int64_t a, std::int64_t b)
{
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

/// Whether the rounded quotient num / den lies outside [0, 1] for certain: more than a part in 10^12 beyond 1, or
/// negative and too far from 0 to round to it.
bool QuotientOutsideUnit(double num, double den)
{
    const double n = den > 0.0 ? num : -num;
    const double d = std::fabs(den);
    return n < -d * 1e-290 || n > d * (1.0 + 1e-12);
}

/// Whether KxLine(a1, a2).Intersect(KxLine(b1, b2), 0, 0.0) finds no crossing for certain, told by the numerators and
/// the cross product it divides (the lines far from parallel, where it forms both stations): a station outside the
/// segment. False where it has to decide itself.
bool ClearlyApart(const KxPoint& a1, const KxPoint& a2, const KxPoint& b1, const KxPoint& b2)
{
    const double d1x = a2.x - a1.x, d1y = a2.y - a1.y;
    const double d2x = b2.x - b1.x, d2y = b2.y - b1.y;
    const double cross = d2x * d1y - d1x * d2y;
    if (!(std::fabs(cross) > 1e-6))
        return false;
    const double sx = b1.x - a1.x, sy = b1.y - a1.y;
    return QuotientOutsideUnit(sy * d2x - sx * d2y, cross) || QuotientOutsideUnit(sy * d1x - sx * d1y, cross);
}
} // namespace kxdtmsimple

KxDtmSimple::BoundarySides::BoundarySides(const std::int64_t* boundary, std::int64_t count)
{
    for (std::int64_t i = 1; i < count; ++i) {
        segments.push_back(kxdtmsimple::Ends(boundary[i - 1], boundary[i]));
        points.push_back(boundary[i]);
    }
    std::sort(segments.begin(), segments.end());
    std::sort(points.begin(), points.end());
}

bool KxDtmSimple::BoundarySides::IsSegment(std::int64_t a, std::int64_t b) const
{
    return std::binary_search(segments.begin(), segments.end(), kxdtmsimple::Ends(a, b));
}

bool KxDtmSimple::BoundarySides::HasPoint(std::int64_t point) const
{
    return std::binary_search(points.begin(), points.end(), point);
}

KxDtmSimple::KxDtmSimple(KxPointArray* store)
{
    m_pPoints = store;
}

KxDtmSimple::~KxDtmSimple() = default;

bool KxDtmSimple::IsBoundaryOfPoints(const std::int64_t* boundary, std::int64_t count) const
{
    const std::int64_t n = m_pPoints->DtmSubset().GetCount();
    const auto isPoint = [n](std::int64_t point) { return point >= 1 && point <= n; };
    return count >= 4 && std::all_of(boundary, boundary + count, isPoint);
}

int KxDtmSimple::SetBoundary(const std::int64_t* boundary, std::int64_t count, KxFeedback& feedback)
{
    if (!IsBoundaryOfPoints(boundary, count))
        return 0;
    std::vector<std::int64_t> realIndices(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        realIndices[static_cast<std::size_t>(i)] = GetRealIndex(boundary[i] - 1);
    if (IsPolySelfIntersecting(realIndices.data(), count)) {
        feedback.Ask(QStringLiteral("DtmCore"), 7150, 1095, 0, kxdtmcore::Text(7156));
        return 0;
    }
    return ForceBoundary(boundary, count, feedback);
}

int KxDtmSimple::SetCheckedBoundary(const std::int64_t* boundary, std::int64_t count, KxFeedback& feedback)
{
    return IsBoundaryOfPoints(boundary, count) ? ForceBoundary(boundary, count, feedback) : 0;
}

int KxDtmSimple::ForceBoundary(const std::int64_t* boundary, std::int64_t count, KxFeedback& feedback)
{
    const std::int64_t n = m_pPoints->DtmSubset().GetCount();
    for (std::int64_t i = 1; i < count; ++i) {
        if (!TriangulateLine(boundary[i - 1], boundary[i], nullptr, 1, nullptr, feedback))
            break;
    }
    std::vector<std::int64_t> pairs;
    for (std::int64_t i = 1; i < count; ++i) {
        const std::int64_t line = GetLineIndex(boundary[i - 1], boundary[i]);
        if (!line) {
            AskInternalError(feedback, 0);
            kxw::Trace(QStringLiteral("DtmSimple.SetBoundary: l1=%Id l2=%Id"), boundary[i - 1], boundary[i]);
            return 0;
        }
        pairs.insert(pairs.end(), {line - 1, GetLineInfo(line) | kOuterBorder});
    }
    SetLineInfos(pairs.data(), static_cast<std::int64_t>(pairs.size() / 2));

    if (n <= 2)
        return 0;
    std::vector<std::int64_t> classes(static_cast<std::size_t>(n));
    if (GetAllPosToRing(classes.data(), boundary, count, 1e-4) != 0)
        return 0;
    std::int64_t lineCount = 0;
    const std::int64_t* table = GetLineTable(&lineCount);
    const BoundarySides sides(boundary, count);
    const KxRingTree ring(RingPositions(boundary, count));
    pairs.clear();
    for (std::int64_t k = 0; k < lineCount; ++k) {
        const std::int64_t* line = table + 5 * k;
        std::int64_t cls = classes[static_cast<std::size_t>(line[0] - 1)];
        if (cls == 0)
            cls = classes[static_cast<std::size_t>(line[1] - 1)];
        const bool outside = cls != 0 ? cls == 1 : IsOutsideAlong(ring, sides, line[0], line[1]) != 0;
        if (outside)
            pairs.insert(pairs.end(), {k, line[4] | kOutside});
    }
    SetLineInfos(pairs.data(), static_cast<std::int64_t>(pairs.size() / 2));
    return 1;
}

// Both ends lie on the boundary: the segment decides; one that runs along the boundary is outside when
// it joins two boundary points without being one of the boundary's segments.
int KxDtmSimple::IsOutsideAlong(const KxRingTree& ring, const BoundarySides& sides, std::int64_t a,
                                std::int64_t b) const
{
    const KxPoint pa = GetPoint(a - 1), pb = GetPoint(b - 1);
    const int position = ring.LinePosToRing(pa.x, pa.y, pb.x, pb.y, 1e-6);
    if (position != 0)
        return position == 1 || position == -1 ? 1 : 0;
    if (sides.IsSegment(a, b))
        return 0;
    return sides.HasPoint(a) && sides.HasPoint(b) ? 1 : 0;
}

int KxDtmSimple::SetLineInfos(std::int64_t* pairs, std::int64_t count)
{
    if (GetLineCount() < 3)
        return 0;
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t line = pairs[2 * k] + 1;
        const std::int64_t former = GetLineInfo(line);
        SetLineInfo(line, pairs[2 * k + 1]);
        pairs[2 * k + 1] = former;
    }
    return 1;
}

int KxDtmSimple::IsPolySelfIntersecting(const std::int64_t* indices, std::int64_t count) const
{
    std::vector<KxPoint> points(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    for (std::int64_t i = 0; i < count; ++i) {
        double z = 0.0;
        m_pPoints->GetPoint(indices[i], &points[i], &z);
    }
    const bool closed = count > 2 && points.front() == points.back();
    const KxCrossingGrid grid(points);
    for (std::int64_t i = 1; i < count; ++i) {
        const KxLine segment(points[i - 1], points[i]);
        if (segment.Length() < 1e-7)
            continue;
        const auto crosses = [&](std::int64_t j) {
            if (j < i + 2 || (i == 1 && j == count - 1 && closed))
                return false;
            const KxPoint& from = points[std::size_t(j - 1)];
            const KxPoint& to = points[std::size_t(j)];
            if (kxdtmsimple::ClearlyApart(points[std::size_t(i - 1)], points[std::size_t(i)], from, to))
                return false;
            return segment.Intersect(KxLine(from, to), 0, 0.0).Valid() != 0;
        };
        if (grid.VisitNear(i, crosses))
            return 1;
    }
    return 0;
}
