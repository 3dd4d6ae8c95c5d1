// KxDrawArcs: polyline vertices and arcs - the vertex lists of polylines and areas, bulge and radius, the
// chord approximation of arcs, the search for real vertices, tangent extensions and stations.
//
// Arc geometry (BulgeToRadius): for a bulge b between P1 and P2 with chord c the sagitta is |c/2 b| and the
// radius ((c/2)^2 + s^2) / 2s; the centre lies R cos(2 atan b) from the chord's midpoint, to the left of
// P1 -> P2 for b > 0 and to the right for b < 0. A and B are the directions (degrees, counter-clockwise)
// from the centre to the start and the end of the counter-clockwise run, so for a clockwise arc A belongs
// to P2. Degrees use the suite's 57.2957795 per radian.
//
// Deviations from the plain formulas, both for robustness:
// - A bulge of exactly +-1 is decided as a half circle by the bulge itself: sweep 180, centre on the
//   chord's midpoint, large-arc flag 1 for +1 and 0 for -1. Computed from the centre, the sweep would fall
//   on either side of 180 by the sign of a 1e-17 centre offset, and the flag with it.
// - ApproxPolyline appends an arc that it cannot approximate (no real entry after it, a chord below 1e-10
//   or a radius below 1e-5) as a straight segment and goes on, so that a line built from its result keeps
//   all its vertices.
//
// Chord points: step sqrt(0.08 / R) radians, 3 x trunc(sweep / step + 1.5) segments. Arcs of imported
// data in metres reach thousands of points, so ApproxItem plans every arc once, reserves the whole result
// and writes the points straight into it.
//
// Bounds, since the points grow with the root of the radius and a file can give any radius: no chord is
// shorter than a hundredth of the tolerance (when one is given), an arc has at most 24576 segments (a circle
// of 100 km radius keeps its plan) and an approximated polyline at most 500000 points; beyond that its arcs
// share the rest in proportion to their plans. A cut polyline is noted in the error file.

#include "drawing/KxDrawArcs.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxDrawTexts.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxLine.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxFormat.h"
#include "utilities/KxAngles.h"
#include "utilities/KxArrays.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
/// Straight below this bulge magnitude for stations, tangents and lengths.
constexpr double kArcsStraightBulge = 1e-16;
/// Shortest chord that carries an arc.
constexpr double kArcsMinChord = 1e-10;
/// Shortest radius that ApproxBulge resolves.
constexpr double kArcsMinRadius = 1e-5;
/// Length of the tangent extensions (plan units).
constexpr double kArcsExtension = 10000.0;
/// Most chord segments of one arc.
constexpr int kArcsMaxSegments = 3 * 8192;
/// Most points of one approximated polyline (real vertices and chord points).
constexpr std::int64_t kArcsMaxLinePoints = 500000;
/// Share of the tolerance below which no chord is made.
constexpr double kArcsShortestChordShare = 0.01;

/// The circle of one bulge: unsigned radius, centre, and the counter-clockwise run from start to end
/// (degrees, start <= end).
struct KxArcsCircle
{
    double radius = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    double start = 0.0;
    double end = 0.0;
    double sweep = 0.0;
};

/// The circle of the bulge from P1 to P2; false for a bulge of 0 or a chord below 1e-10.
bool ArcsCircleOfBulge(double x1, double y1, double x2, double y2, double bulge, KxArcsCircle& circle)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double chord = std::sqrt(dx * dx + dy * dy);
    if (bulge == 0.0 || !(chord >= kArcsMinChord))
        return false;
    const double half = chord / 2.0;
    const double sagitta = std::fabs(half * bulge);
    circle.radius = (half * half + sagitta * sagitta) / (2.0 * sagitta);
    const bool halfCircle = std::fabs(bulge) == 1.0;
    const double offset = halfCircle ? 0.0 : circle.radius * std::cos(2.0 * std::atan(bulge));
    const double side = bulge > 0.0 ? 1.0 : -1.0; // left normal (-dy, dx) / c for b > 0
    circle.cx = (x1 + x2) / 2.0 - side * offset * dy / chord;
    circle.cy = (y1 + y2) / 2.0 + side * offset * dx / chord;
    const double toP1 = ArcTan(y1 - circle.cy, x1 - circle.cx, KxAngleDegree, 0);
    const double toP2 = ArcTan(y2 - circle.cy, x2 - circle.cx, KxAngleDegree, 0);
    const double end = bulge > 0.0 ? toP2 : toP1;
    double start = bulge > 0.0 ? toP1 : toP2;
    if (halfCircle)
        start = end - 180.0;
    else if (start > end)
        start -= 360.0;
    circle.start = start;
    circle.end = end;
    circle.sweep = halfCircle ? 180.0 : end - start;
    return true;
}

/// Signed radius (positive clockwise) and arc length of the bulge from a to b; 0 and the chord when
/// there is no arc.
double ArcsSegmentLength(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b)
{
    KxArcsCircle circle;
    if (std::fabs(a.bulge) > kArcsStraightBulge && ArcsCircleOfBulge(a.x, a.y, b.x, b.y, a.bulge, circle))
        return circle.sweep * circle.radius / kRhoDeg;
    return std::hypot(b.x - a.x, b.y - a.y);
}

/// The chord points planned for one arc: its circle, the number of segments and the direction of storing.
struct KxArcsChordPlan
{
    KxArcsCircle circle;
    int segments = 0;
    bool reversed = false; ///< clockwise: the counter-clockwise run is stored back to front
    double wanted = 0.0;   ///< the segments the step and the tolerance ask for, before the ceilings
};

/// Plans the chord points of the bulge from P1 to P2 within the bounds of one arc (tolerance in plan units,
/// 0 or less for none); false when the arc cannot be resolved (chord below 1e-10, radius below 1e-5, or a
/// sweep or radius that is not finite).
bool ArcsPlanChords(double x1, double y1, double x2, double y2, double bulge, double tolerance,
                    KxArcsChordPlan& plan)
{
    if (!ArcsCircleOfBulge(x1, y1, x2, y2, bulge, plan.circle) || !(plan.circle.radius >= kArcsMinRadius))
        return false;
    const double sweep = plan.circle.sweep / kRhoDeg;
    const double step = std::sqrt(0.08 / plan.circle.radius);
    plan.wanted = 3.0 * std::trunc(sweep / step + 1.5);
    if (!std::isfinite(plan.wanted) || !std::isfinite(plan.circle.radius))
        return false;
    // Chords below a hundredth of the tolerance cannot show: no cut.
    if (tolerance > 0.0) {
        const double shortest = kArcsShortestChordShare * tolerance;
        plan.wanted = std::min(plan.wanted, std::max(1.0, std::ceil(sweep * plan.circle.radius / shortest)));
    }
    const double segments = std::min(plan.wanted, static_cast<double>(kArcsMaxSegments));
    plan.segments = static_cast<int>(segments);
    plan.reversed = bulge < 0.0;
    return true;
}

/// Thins the arcs of one polyline so that it keeps at most kArcsMaxLinePoints points: each arc keeps its share
/// of the chord points left after the real vertices (at least one segment). `total` is the planned count of
/// points and becomes the count after thinning.
void ArcsShareLinePoints(std::vector<KxArcsChordPlan>& plans, std::int64_t& total)
{
    if (total <= kArcsMaxLinePoints)
        return;
    std::int64_t inner = 0;
    for (const KxArcsChordPlan& plan : plans)
        inner += plan.segments - 1;
    if (inner == 0)
        return;
    const double share = static_cast<double>(std::max<std::int64_t>(0, kArcsMaxLinePoints - (total - inner))) /
                         static_cast<double>(inner);
    total -= inner;
    for (KxArcsChordPlan& plan : plans) {
        plan.segments = std::max(1, static_cast<int>(plan.segments * share));
        total += plan.segments - 1;
    }
}

/// Notes a polyline whose arcs got fewer chord points than their plans ask for.
void ArcsReportCut(std::int64_t planned, std::int64_t kept)
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports)
        return;
    reports->WriteError(1, kxdraw::Module(),
                        kxw::Format(QStringLiteral("Bogennäherung einer Linie auf %s statt %s Punkte begrenzt."),
                                    QString::number(kept), QString::number(planned)));
}

/// Point k (0 = P1 .. segments = P2) of a planned arc.
void ArcsChordPoint(const KxArcsChordPlan& plan, int k, double& x, double& y)
{
    const int i = plan.reversed ? plan.segments - k : k;
    const double angle = (plan.circle.start + i * plan.circle.sweep / plan.segments) / kRhoDeg;
    x = plan.circle.cx + plan.circle.radius * std::cos(angle);
    y = plan.circle.cy + plan.circle.radius * std::sin(angle);
}

// ---- List access shared by the pointer and the value lists ----------------------------------------------

const tagPOLYVERTEX& ArcsEntry(const KxPolyVertexArray& list, std::int64_t i)
{
    return *list[i];
}

const tagPOLYVERTEX& ArcsEntry(const std::vector<tagPOLYVERTEX>& list, std::int64_t i)
{
    if (i < 0 || i >= static_cast<std::int64_t>(list.size()))
        throw kx::InvalidArgument("vertex list: index outside the list");
    return list[static_cast<size_t>(i)];
}

std::int64_t ArcsSize(const KxPolyVertexArray& list)
{
    return list.GetSize();
}

std::int64_t ArcsSize(const std::vector<tagPOLYVERTEX>& list)
{
    return static_cast<std::int64_t>(list.size());
}

void ArcsAppend(KxPolyVertexArray& list, const tagPOLYVERTEX& vertex)
{
    list.Add(new tagPOLYVERTEX(vertex));
}

void ArcsAppend(std::vector<tagPOLYVERTEX>& list, const tagPOLYVERTEX& vertex)
{
    list.push_back(vertex);
}

void ArcsReserve(KxPolyVertexArray&, std::int64_t)
{
}

void ArcsReserve(std::vector<tagPOLYVERTEX>& list, std::int64_t more)
{
    list.reserve(list.size() + static_cast<size_t>(more));
}

/// Index of the first real entry after `i`, or -1.
template <class List>
std::int64_t ArcsNextReal(const List& list, std::int64_t i)
{
    for (std::int64_t j = i + 1; j < ArcsSize(list); ++j)
        if (!ArcsEntry(list, j).arcPoint)
            return j;
    return -1;
}

// ---- Element to list and back -----------------------------------------------------------------------------

/// The bulge triple `t` of a polyline or area: first index, last index, bulge.
const double* ArcsTriple(const tagDRAWDESC* e, std::int64_t t)
{
    const std::int64_t v = KxDrawDesc::VertexCount(e);
    return KxDrawDesc::Slots(e) + KxDrawDesc::BulgeCountSlot(e->nType, v) + 1 + 3 * t;
}

std::int64_t ArcsClampIndex(double value, std::int64_t count)
{
    if (!(value > 0.0))
        return 0;
    if (value >= static_cast<double>(count - 1))
        return count - 1;
    return static_cast<std::int64_t>(value);
}

template <class List>
void ArcsVerticesOfElement(const tagDRAWDESC* e, List& list, int realOnly)
{
    if (!e || !KxDrawDesc::IsLine(e->nType))
        return;
    const std::int64_t count = KxDrawDesc::VertexCount(e);
    if (count == 0)
        return;
    const double* d = KxDrawDesc::Slots(e);
    const std::int64_t arcs = std::max<std::int64_t>(0, KxDrawDesc::BulgeCount(e));
    ArcsReserve(list, count);
    auto stored = [d](std::int64_t i, double bulge) {
        tagPOLYVERTEX v;
        v.x = d[4 * i];
        v.y = d[4 * i + 1];
        v.z = d[4 * i + 2];
        v.gap = d[4 * i + 3];
        v.bulge = bulge;
        return v;
    };
    std::int64_t next = 0; // first stored vertex not yet appended
    for (std::int64_t t = 0; t < arcs; ++t) {
        const double* triple = ArcsTriple(e, t);
        const std::int64_t first = ArcsClampIndex(triple[0], count);
        const std::int64_t last = ArcsClampIndex(triple[1], count);
        if (first < next)
            continue; // out of order: no arc of its own
        for (; next < first; ++next)
            ArcsAppend(list, stored(next, 0.0));
        ArcsAppend(list, stored(first, triple[2]));
        for (next = first + 1; next < last; ++next) {
            if (realOnly)
                continue;
            tagPOLYVERTEX arcPoint = stored(next, triple[2]);
            arcPoint.gap = 0.0;
            arcPoint.arcPoint = 1;
            ArcsAppend(list, arcPoint);
        }
        next = std::max(next, first + 1);
    }
    for (; next < count; ++next)
        ArcsAppend(list, stored(next, 0.0));
}

/// Defaults of a line built from vertices: the first layer of the application's table, the layer's pen, line
/// factor 1; an area also outline 1, pattern factor 1 and pattern angle 0. Line types and hatch patterns have
/// no table yet: both stay null.
void ArcsApplyDefaults(tagDRAWDESC* e)
{
    const std::int64_t v = KxDrawDesc::VertexCount(e);
    double* d = KxDrawDesc::Slots(e);
    KxCoreServices& services = KxCoreServices::Get();
    KxLayers* layers = services.GetLayers();
    e->pLayer = layers && layers->GetLayerCount(0) > 0 ? layers->GetLayer(0, 0) : nullptr;
    e->pResource = KxDrawResources::GetLineType(services.GetLineTypes(), 1);
    e->dwPen = KxLayer::GetPenOfLayer();
    d[KxDrawDesc::LineFactorSlot(v)] = 1.0;
    if (e->nType != kDrawArea)
        return;
    *KxDrawDesc::IntSlot(e, 4 * v + 1) = 1;
    KxPattern* pattern = KxDrawResources::GetPattern(QStringLiteral("STANDARD"), -1);
    std::memcpy(d + 4 * v + 2, &pattern, sizeof(pattern));
    d[4 * v + 3] = 1.0;
    d[4 * v + 4] = 0.0;
}

template <class List>
tagDRAWDESC* ArcsItemFromVertices(const List& list, unsigned type, int textLength)
{
    const std::int64_t count = ArcsSize(list);
    // The record keeps the vertex count in 24 bits.
    if (!KxDrawDesc::IsLine(type) || count > static_cast<std::int64_t>(KxDrawDesc::kVertexMask))
        return nullptr;
    std::int64_t arcs = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const tagPOLYVERTEX& v = ArcsEntry(list, i);
        if (!v.arcPoint && v.bulge != 0.0)
            ++arcs;
    }
    tagDRAWDESC* e = KxDrawBase::AllocElement(type, count, static_cast<int>(arcs), std::max(0, textLength));
    if (!e)
        return nullptr;
    KxDrawBase::SetVertexCount(e, static_cast<int>(count));
    ArcsApplyDefaults(e);
    double* d = KxDrawDesc::Slots(e);
    double* triple = d + KxDrawDesc::BulgeCountSlot(type, count) + 1;
    double* open = nullptr;
    for (std::int64_t i = 0; i < count; ++i) {
        const tagPOLYVERTEX& v = ArcsEntry(list, i);
        d[4 * i] = v.x;
        d[4 * i + 1] = v.y;
        d[4 * i + 2] = v.z;
        d[4 * i + 3] = v.arcPoint ? 0.0 : v.gap;
        if (v.arcPoint)
            continue;
        if (open) {
            open[1] = static_cast<double>(i);
            open = nullptr;
        }
        if (v.bulge != 0.0) {
            open = triple;
            open[0] = static_cast<double>(i);
            open[2] = v.bulge;
            triple += 3;
        }
    }
    return e;
}

template <class List>
void ArcsApproximate(const List& in, List& out, double tolerance)
{
    const std::int64_t count = ArcsSize(in);
    // Plan every arc once, so that the result is reserved at its full size.
    std::vector<KxArcsChordPlan> plans;
    std::vector<std::int64_t> planOf(static_cast<size_t>(count), -1);
    std::int64_t total = 0;
    double planned = 0.0; // points without the ceilings
    for (std::int64_t i = 0; i < count; ++i) {
        const tagPOLYVERTEX& v = ArcsEntry(in, i);
        if (v.arcPoint)
            continue;
        ++total;
        const std::int64_t j = v.bulge != 0.0 ? ArcsNextReal(in, i) : -1;
        if (j < 0)
            continue;
        const tagPOLYVERTEX& w = ArcsEntry(in, j);
        KxArcsChordPlan plan;
        if (!ArcsPlanChords(v.x, v.y, w.x, w.y, v.bulge, tolerance, plan))
            continue;
        planOf[static_cast<size_t>(i)] = static_cast<std::int64_t>(plans.size());
        plans.push_back(plan);
        total += plan.segments - 1;
        planned += plan.wanted - plan.segments;
    }
    planned += static_cast<double>(total);
    ArcsShareLinePoints(plans, total);
    if (planned > static_cast<double>(total))
        ArcsReportCut(static_cast<std::int64_t>(std::min(planned, 9e18)), total);
    ArcsReserve(out, total);
    for (std::int64_t i = 0; i < count; ++i) {
        tagPOLYVERTEX v = ArcsEntry(in, i);
        if (v.arcPoint)
            continue;
        const std::int64_t p = planOf[static_cast<size_t>(i)];
        if (p < 0) {
            v.bulge = 0.0; // straight, also where an arc cannot be resolved
            ArcsAppend(out, v);
            continue;
        }
        ArcsAppend(out, v);
        const KxArcsChordPlan& plan = plans[static_cast<size_t>(p)];
        const tagPOLYVERTEX& w = ArcsEntry(in, ArcsNextReal(in, i));
        for (int k = 1; k < plan.segments; ++k) {
            tagPOLYVERTEX a;
            ArcsChordPoint(plan, k, a.x, a.y);
            a.z = v.z + (w.z - v.z) * k / plan.segments;
            a.arcPoint = 1;
            ArcsAppend(out, a);
        }
    }
}

template <class List>
int ArcsIsApproximated(const List& list, int strict)
{
    bool anyBulge = false;
    for (std::int64_t i = 0; i < ArcsSize(list); ++i) {
        const tagPOLYVERTEX& v = ArcsEntry(list, i);
        if (v.arcPoint)
            return 1;
        anyBulge = anyBulge || v.bulge != 0.0;
    }
    return !strict && !anyBulge ? 1 : 0;
}

template <class List>
int ArcsSeekInList(const List& list, std::int64_t index, tagPOLYVERTEX* first, tagPOLYVERTEX* second,
                   std::int64_t* storedIndex, std::int64_t* realIndex)
{
    ArcsEntry(list, index); // the index must lie within the list
    std::int64_t found = index;
    while (found >= 0 && ArcsEntry(list, found).arcPoint)
        --found;
    if (found < 0)
        return 0;
    if (first)
        *first = ArcsEntry(list, found);
    if (storedIndex)
        *storedIndex = found;
    if (realIndex) {
        std::int64_t real = 0;
        for (std::int64_t i = 0; i < found; ++i)
            real += ArcsEntry(list, i).arcPoint ? 0 : 1;
        *realIndex = real;
    }
    const std::int64_t after = ArcsNextReal(list, index);
    if (after < 0)
        return 0;
    if (second)
        *second = ArcsEntry(list, after);
    return 1;
}

/// Unit vector of (x, y); zero for a vector shorter than 1e-300.
void ArcsNormalise(double& x, double& y)
{
    const double length = std::hypot(x, y);
    if (!(length > 1e-300)) {
        x = y = 0.0;
        return;
    }
    x /= length;
    y /= length;
}

/// Unit direction of the tangent extension of the segment from a to b (bulge of a): backwards from a at the
/// start of a line, forwards from b (`atEnd`) at its end.
void ArcsTangentAt(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b, bool atEnd, double& dx, double& dy)
{
    KxArcsCircle circle;
    if (std::fabs(a.bulge) <= kArcsStraightBulge || !ArcsCircleOfBulge(a.x, a.y, b.x, b.y, a.bulge, circle)) {
        dx = atEnd ? b.x - a.x : a.x - b.x;
        dy = atEnd ? b.y - a.y : a.y - b.y;
        ArcsNormalise(dx, dy);
        return;
    }
    const tagPOLYVERTEX& at = atEnd ? b : a;
    dx = at.y - circle.cy;
    dy = -(at.x - circle.cx);
    ArcsNormalise(dx, dy);
    const bool clockwise = a.bulge < 0.0; // signed radius positive
    if (atEnd == clockwise)
        return;
    dx = -dx;
    dy = -dy;
}

KxLine ArcsExtension(const tagPOLYVERTEX& from, double dx, double dy)
{
    return KxLine(from.x, from.y, from.x + kArcsExtension * dx, from.y + kArcsExtension * dy);
}

template <class List, class Add>
void ArcsStationsOf(const List& list, Add add)
{
    add(0.0);
    double station = 0.0;
    std::int64_t previous = ArcsNextReal(list, -1);
    if (previous < 0)
        return;
    for (std::int64_t next = ArcsNextReal(list, previous); next >= 0; next = ArcsNextReal(list, next)) {
        station += ArcsSegmentLength(ArcsEntry(list, previous), ArcsEntry(list, next));
        add(station);
        previous = next;
    }
}
} // namespace

void KxDrawArcs::GetVerticesOfPolyline(const tagDRAWDESC* e, KxPolyVertexArray& list, int realOnly)
{
    ArcsVerticesOfElement(e, list, realOnly);
}

void KxDrawArcs::GetVerticesOfPolyline(const tagDRAWDESC* e, std::vector<tagPOLYVERTEX>& list, int realOnly)
{
    ArcsVerticesOfElement(e, list, realOnly);
}

tagDRAWDESC* KxDrawArcs::CreateItemFromVertices(const KxPolyVertexArray& list, unsigned type, int textLength)
{
    return ArcsItemFromVertices(list, type, textLength);
}

tagDRAWDESC* KxDrawArcs::CreateItemFromVertices(const std::vector<tagPOLYVERTEX>& list, unsigned type, int textLength)
{
    return ArcsItemFromVertices(list, type, textLength);
}

void KxDrawArcs::BulgeToRadius(double x1, double y1, double x2, double y2, double bulge, double* radius,
                               unsigned* largeArc, double* centreX, double* centreY, double* length, double* startAngle,
                               double* endAngle, double* sweep)
{
    KxArcsCircle circle;
    const bool arc = ArcsCircleOfBulge(x1, y1, x2, y2, bulge, circle);
    if (!arc) {
        circle.cx = (x1 + x2) / 2.0;
        circle.cy = (y1 + y2) / 2.0;
    }
    if (radius)
        *radius = bulge < 0.0 ? circle.radius : -circle.radius;
    if (largeArc)
        *largeArc = !arc ? 0u : std::fabs(bulge) == 1.0 ? (bulge > 0.0 ? 1u : 0u) : (circle.sweep >= 180.0 ? 1u : 0u);
    if (centreX && centreY) {
        *centreX = circle.cx;
        *centreY = circle.cy;
    }
    if (length)
        *length = arc ? circle.sweep * circle.radius / kRhoDeg : std::hypot(x2 - x1, y2 - y1);
    if (startAngle)
        *startAngle = circle.start;
    if (endAngle)
        *endAngle = circle.end;
    if (sweep)
        *sweep = circle.sweep;
}

int KxDrawArcs::RadiusToBulge(double x1, double y1, double x2, double y2, double radius, unsigned largeArc,
                              double* bulge, double tolerance)
{
    double dummy = 0.0;
    double& result = bulge ? *bulge : dummy;
    result = 0.0;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double chord = std::sqrt(dx * dx + dy * dy);
    if (!(chord >= kArcsMinChord))
        return 0;
    double h2 = radius * radius - chord * chord / 4.0;
    if (h2 < 0.0) {
        if (tolerance > 0.0 && chord / 2.0 - std::fabs(radius) > 3.0 * tolerance)
            return 0;
        h2 = 0.0;
    }
    double h = std::sqrt(h2);
    if (2.0 * std::fabs(radius) * tolerance > h2)
        h = 0.0;
    const bool left = (radius > 0.0 && largeArc == 1) || (radius < 0.0 && largeArc == 0);
    const double side = left ? 1.0 : -1.0;
    const double cx = (x1 + x2) / 2.0 - side * h * dy / chord;
    const double cy = (y1 + y2) / 2.0 + side * h * dx / chord;
    const double w1 = std::atan2(y1 - cy, x1 - cx);
    const double w2 = std::atan2(y2 - cy, x2 - cx);
    double beta = std::max(w1, w2) - std::min(w1, w2);
    if ((largeArc == 0 && beta > kPiSpec) || (largeArc == 1 && beta < kPiSpec))
        beta = kTwoPiSpec - beta;
    result = std::fabs(std::tan(beta / 4.0));
    if (radius > 0.0)
        result = -result;
    return 1;
}

std::vector<double> KxDrawArcs::ApproxBulge(double x1, double y1, double z1, double x2, double y2, double z2,
                                            double bulge, int* count, double tolerance)
{
    KxArcsChordPlan plan;
    if (!ArcsPlanChords(x1, y1, x2, y2, bulge, tolerance, plan)) {
        if (count)
            *count = 0;
        return {};
    }
    const int points = plan.segments + 1;
    if (count)
        *count = points;
    std::vector<double> xyz(3 * static_cast<size_t>(points));
    double* xs = xyz.data();
    double* ys = xs + points;
    double* zs = ys + points;
    for (int k = 0; k < points; ++k) {
        ArcsChordPoint(plan, k, xs[k], ys[k]);
        zs[k] = z1 + (z2 - z1) * k / plan.segments;
    }
    return xyz;
}

void KxDrawArcs::ApproxPolyline(const KxPolyVertexArray& in, KxPolyVertexArray& out, double tolerance)
{
    ArcsApproximate(in, out, tolerance);
}

void KxDrawArcs::ApproxPolyline(const std::vector<tagPOLYVERTEX>& in, std::vector<tagPOLYVERTEX>& out, double tolerance)
{
    ArcsApproximate(in, out, tolerance);
}

tagDRAWDESC* KxDrawArcs::ApproxItem(const tagDRAWDESC* e, double tolerance)
{
    if (!e || !KxDrawDesc::IsLine(e->nType))
        return nullptr;
    std::vector<tagPOLYVERTEX> real;
    GetVerticesOfPolyline(e, real, 1);
    std::vector<tagPOLYVERTEX> approximated;
    ApproxPolyline(real, approximated, tolerance);
    real = {};
    const std::int64_t textSlots = std::max<std::int64_t>(0, KxDrawRecords::GetTextLenOfLine(e));
    tagDRAWDESC* item = CreateItemFromVertices(approximated, e->nType, static_cast<int>(textSlots));
    if (!item)
        return nullptr;
    item->pLayer = e->pLayer;
    item->dwPen = e->dwPen;
    item->pResource = e->pResource;
    const double* from = KxDrawDesc::Slots(e);
    double* to = KxDrawDesc::Slots(item);
    const std::int64_t v = KxDrawDesc::VertexCount(e);
    const std::int64_t w = KxDrawDesc::VertexCount(item);
    // Line factor, and for an area outline flag, pattern, pattern factor and pattern angle (raw slots).
    std::memcpy(to + 4 * w, from + 4 * v, 8 * (1 + KxDrawDesc::AreaShift(e->nType)));
    const char16_t* text = KxDrawRecords::GetPointersOfElement(const_cast<tagDRAWDESC*>(e), nullptr);
    char16_t* target = KxDrawRecords::GetPointersOfElement(item, nullptr);
    if (text && target && textSlots > 0) {
        std::memcpy(target, text, 2 * static_cast<size_t>(textSlots - 1));
        target[textSlots - 1] = 0;
    }
    return item;
}

int KxDrawArcs::IsApproximated(const KxPolyVertexArray& list, int strict)
{
    return ArcsIsApproximated(list, strict);
}

int KxDrawArcs::IsApproximated(const std::vector<tagPOLYVERTEX>& list, int strict)
{
    return ArcsIsApproximated(list, strict);
}

std::int64_t KxDrawArcs::GetBulgeCount(const tagDRAWDESC* e)
{
    return e && KxDrawDesc::IsLine(e->nType) ? KxDrawDesc::BulgeCount(e) : 0;
}

void KxDrawArcs::SetBulgeCount(tagDRAWDESC* e, std::int64_t count)
{
    if (!e || !KxDrawDesc::IsLine(e->nType))
        return;
    KxDrawDesc::Slots(e)[KxDrawDesc::BulgeCountSlot(e->nType, KxDrawDesc::VertexCount(e))] =
        static_cast<double>(count);
}

std::int64_t KxDrawArcs::GetBulgeIndex(const tagDRAWDESC* e)
{
    if (GetBulgeCount(e) <= 0)
        return -1;
    return KxDrawDesc::BulgeCountSlot(e->nType, KxDrawDesc::VertexCount(e)) + 1;
}

std::int64_t KxDrawArcs::GetBulgeSlope(const tagDRAWDESC* e)
{
    if (!e || e->nType != kDrawSlope)
        return 0;
    const double* d = KxDrawDesc::Slots(e);
    const std::int64_t v1 = e->nInfo;
    const auto b1 = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeLine1 + 3 * v1]);
    const auto i2 = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeI2Slot]);
    const auto v2 = static_cast<std::int64_t>(d[i2]);
    const auto b2 = static_cast<std::int64_t>(d[i2 + 1 + 3 * v2]);
    return b2 * 10000 + b1;
}

void KxDrawArcs::SetBulgeSlope(tagDRAWDESC* e, std::int64_t packed)
{
    if (!e || e->nType != kDrawSlope)
        return;
    double* d = KxDrawDesc::Slots(e);
    const std::int64_t v1 = e->nInfo;
    d[KxDrawDesc::kSlopeLine1 + 3 * v1] = static_cast<double>(packed % 10000);
    const auto i2 = static_cast<std::int64_t>(d[KxDrawDesc::kSlopeI2Slot]);
    const auto v2 = static_cast<std::int64_t>(d[i2]);
    d[i2 + 1 + 3 * v2] = static_cast<double>(packed / 10000);
}

int KxDrawArcs::SeekPolyVertices(const tagDRAWDESC* e, std::int64_t index, tagPOLYVERTEX* first, tagPOLYVERTEX* second,
                                 std::int64_t* realIndex)
{
    if (!e || !KxDrawDesc::IsLine(e->nType) || !first || !second || !realIndex || index < 0 ||
        index >= KxDrawDesc::VertexCount(e))
        return 0;
    std::vector<tagPOLYVERTEX> list;
    GetVerticesOfPolyline(e, list, 0);
    if (index >= static_cast<std::int64_t>(list.size()))
        return 0;
    if (!ArcsSeekInList(list, index, first, second, nullptr, realIndex))
        *second = *first;
    first->arcPoint = 0;
    second->arcPoint = 0;
    return 1;
}

int KxDrawArcs::SeekPolyVertices(const KxPolyVertexArray& list, std::int64_t index, tagPOLYVERTEX* first,
                                 tagPOLYVERTEX* second, std::int64_t* storedIndex, std::int64_t* realIndex)
{
    return ArcsSeekInList(list, index, first, second, storedIndex, realIndex);
}

int KxDrawArcs::SeekPolyVertices(const std::vector<tagPOLYVERTEX>& list, std::int64_t index, tagPOLYVERTEX* first,
                                 tagPOLYVERTEX* second, std::int64_t* storedIndex, std::int64_t* realIndex)
{
    return ArcsSeekInList(list, index, first, second, storedIndex, realIndex);
}

std::int64_t KxDrawArcs::GetPolyRepresentIndex(const tagDRAWDESC* e, std::int64_t realIndex)
{
    if (realIndex < 0)
        return -1;
    std::vector<tagPOLYVERTEX> list;
    GetVerticesOfPolyline(e, list, 0);
    std::int64_t real = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].arcPoint)
            continue;
        if (real == realIndex)
            return static_cast<std::int64_t>(i);
        ++real;
    }
    return -1;
}

void KxDrawArcs::FreePolyVertices(KxPolyVertexArray& list)
{
    for (tagPOLYVERTEX* vertex : list)
        delete vertex;
    list.RemoveAll();
}

int KxDrawArcs::GetTangentialExtensions(const KxPolyVertexArray& list, KxLine* start, KxLine* end)
{
    const std::int64_t count = list.GetSize();
    if (count < 2)
        return 0;
    const std::int64_t p1 = ArcsNextReal(list, 0);
    if (p1 < 0)
        return 0;
    double dx = 0.0;
    double dy = 0.0;
    ArcsTangentAt(*list[0], *list[p1], false, dx, dy);
    if (start)
        *start = ArcsExtension(*list[0], dx, dy);
    std::int64_t pm = count - 2;
    while (pm >= 0 && list[pm]->arcPoint)
        --pm;
    if (pm < 0)
        return 0;
    ArcsTangentAt(*list[pm], *list[count - 1], true, dx, dy);
    if (end)
        *end = ArcsExtension(*list[count - 1], dx, dy);
    return 1;
}

int KxDrawArcs::GetTangentialExtensions(const std::vector<tagPOLYVERTEX>& list, KxLine* start, KxLine* end)
{
    const size_t count = list.size();
    if (count < 2 || list[1].arcPoint)
        return 0;
    double dx = 0.0;
    double dy = 0.0;
    ArcsTangentAt(list[0], list[1], false, dx, dy);
    if (start)
        *start = ArcsExtension(list[0], dx, dy);
    if (list[count - 2].arcPoint)
        return 0;
    ArcsTangentAt(list[count - 2], list[count - 1], true, dx, dy);
    if (end)
        *end = ArcsExtension(list[count - 1], dx, dy);
    return 1;
}

void KxDrawArcs::GetStationsOfVertices(const KxPolyVertexArray& list, KxDoubleArray* stations)
{
    if (!stations)
        return;
    ArcsStationsOf(list, [stations](double station) { stations->Add(station); });
}

void KxDrawArcs::GetStationsOfVertices(const std::vector<tagPOLYVERTEX>& list, std::vector<double>& stations)
{
    ArcsStationsOf(list, [&stations](double station) { stations.push_back(station); });
}

int KxDrawArcs::GetTangentDirection(const KxPolyVertexArray& list, double station, double* direction, int /*unused*/)
{
    if (station < 0.0 || list.GetSize() < 2)
        return 0;
    double s = 0.0;
    std::int64_t previous = ArcsNextReal(list, -1);
    for (std::int64_t next = previous < 0 ? -1 : ArcsNextReal(list, previous); next >= 0;
         previous = next, next = ArcsNextReal(list, next)) {
        const tagPOLYVERTEX& a = *list[previous];
        const tagPOLYVERTEX& b = *list[next];
        const double length = ArcsSegmentLength(a, b);
        if (!(s - 1e-8 < station && station < s + length + 1e-8)) {
            s += length;
            continue;
        }
        KxArcsCircle circle;
        double result = 0.0;
        if (std::fabs(a.bulge) > kArcsStraightBulge && ArcsCircleOfBulge(a.x, a.y, b.x, b.y, a.bulge, circle)) {
            const double r = a.bulge < 0.0 ? circle.radius : -circle.radius;
            result = ArcTan(a.y - circle.cy, a.x - circle.cx, KxAngleDegree, 0) + (r > 0.0 ? -90.0 : 90.0) +
                     (s - station) / r * kRhoDeg;
        } else {
            result = ArcTan(b.y - a.y, b.x - a.x, KxAngleDegree, 0);
        }
        if (direction)
            *direction = result;
        return 1;
    }
    return 0;
}

double KxDrawArcs::GetLineLength(const tagDRAWDESC* e, int first, int last)
{
    std::vector<tagPOLYVERTEX> real;
    GetVerticesOfPolyline(e, real, 1);
    const std::int64_t size = static_cast<std::int64_t>(real.size());
    if (first < 0 || last < 0 || first >= size || last >= size)
        throw kx::InvalidArgument("KxDrawBase::GetLineLength: index outside the line");
    double length = 0.0;
    for (int i = first; i < last; ++i)
        length += ArcsSegmentLength(real[static_cast<size_t>(i)], real[static_cast<size_t>(i) + 1]);
    return length;
}
